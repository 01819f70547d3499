/*
 * Keeps lines in order, each text in a slot chosen by a running count that clear does not reset.
 */
#include "engine/base/LogCapture.h"

namespace engine {

const LogLine& LogCapture::push(LogLevel level, std::string_view text, LogKind kind) {
    if (m_lines.size() == kLines) {
        // Must come before the slot is refilled: push 4097 takes slot 0, whose line is among the
        // 512 dropped here.
        m_lines.erase(m_lines.begin(), m_lines.begin() + kDrop);
    } else if (m_lines.empty()) {
        m_lines.reserve(kLines);
    }
    const size_t slot = m_pushed++ % kLines;
    m_lines.push_back({level, m_texts.keep(slot, text), kind});
    return m_lines.back();
}

void LogCapture::clear() {
    m_lines.clear();
}

} // namespace engine
