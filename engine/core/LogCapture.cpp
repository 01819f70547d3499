#include "engine/core/LogCapture.h"

#include <utility>

namespace engine {

const LogLine& LogCapture::push(LogLevel level, std::string_view text, LogKind kind) {
    setUp();
    if (m_lines.size() == kLines) {
        for (size_t i = 0; i < kDrop; ++i) {
            m_spare.push_back(std::move(m_lines[i].text));
        }
        m_lines.erase(m_lines.begin(), m_lines.begin() + kDrop);
    }
    std::string storage = takeSpare();
    storage.assign(text);
    m_lines.push_back({level, std::move(storage), kind});
    return m_lines.back();
}

void LogCapture::clear() {
    for (LogLine& line : m_lines) {
        m_spare.push_back(std::move(line.text));
    }
    m_lines.clear();
}

// The lines' and the spare texts' storage, made once.
void LogCapture::setUp() {
    if (m_lines.capacity() >= kLines) {
        return;
    }
    m_lines.reserve(kLines);
    m_spare.reserve(kLines);
    for (size_t i = 0; i < kLines; ++i) {
        m_spare.emplace_back().reserve(kLineRoom);
    }
}

std::string LogCapture::takeSpare() {
    if (m_spare.empty()) {
        return {};
    }
    std::string spare = std::move(m_spare.back());
    m_spare.pop_back();
    return spare;
}

} // namespace engine
