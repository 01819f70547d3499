#pragma once
// The newest log lines, kept for tests and for the log file's first lines. It holds at
// most kLines lines; when full, the oldest kDrop go in one step. The text storage of the
// lines that go, and of every line once made, is kept for the next lines, so a running
// game writes its log without heap allocations once the capture is set up.
#include "engine/core/LogLine.h"

#include <string_view>
#include <vector>

namespace engine {

class LogCapture {
public:
    static constexpr size_t kLines = 4096;
    static constexpr size_t kDrop = 512;
    // Room each kept text has from the start; longer lines grow their own.
    static constexpr size_t kLineRoom = 120;

    const LogLine& push(LogLevel level, std::string_view text, LogKind kind);
    const std::vector<LogLine>& lines() const { return m_lines; }
    void clear();

private:
    void setUp();
    std::string takeSpare();

    std::vector<LogLine> m_lines;
    std::vector<std::string> m_spare; // text storage for the next lines
};

} // namespace engine
