#pragma once
// The newest log lines, kept for tests and for the log file's first lines. It holds at
// most kLines lines; when full, the oldest kDrop go in one step. Each kept line's text
// lives in a slot of kLineRoom bytes (see TextSlots): the n-th line pushed takes slot
// n % kLines, which no kept line holds. So a running game writes its log without heap
// allocations once the capture is set up.
#include "engine/base/LogLine.h"
#include "engine/base/TextSlots.h"

#include <string_view>
#include <vector>

namespace engine {

class LogCapture {
public:
    static constexpr size_t kLines = 4096;
    static constexpr size_t kDrop = 512;
    // Room each slot has in the block; longer lines grow their own.
    static constexpr size_t kLineRoom = 120;

    // The kept line, whose text stays valid until the line is dropped or cleared.
    const LogLine& push(LogLevel level, std::string_view text, LogKind kind);
    const std::vector<LogLine>& lines() const { return m_lines; }
    void clear();

private:
    std::vector<LogLine> m_lines;
    size_t m_pushed = 0; // lines pushed so far
    TextSlots m_texts{kLines, kLineRoom};
};

} // namespace engine
