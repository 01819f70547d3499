#pragma once
// The newest log lines, kept for tests and for the log file's first lines. It holds at
// most kLines lines; when full, the oldest kDrop go in one step. Each kept line's text
// lives in a slot of one block made with the first line, kLineRoom bytes a slot; a longer
// line grows a text of its own for its slot, kept for the slot's next lines. So a running
// game writes its log without heap allocations once the capture is set up, and setting it
// up is one allocation whose pages are touched only as lines fill them.
#include "engine/core/LogLine.h"

#include <cstdint>
#include <memory>
#include <string>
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
    void setUp();
    uint32_t takeSlot();
    std::string_view store(uint32_t slot, std::string_view text);

    std::vector<LogLine> m_lines;
    std::vector<uint32_t> m_lineSlots;    // the slot of each kept line
    std::vector<uint32_t> m_freeSlots;    // slots of dropped lines
    uint32_t m_unusedSlots = 0;           // slots from this one on were never used
    std::unique_ptr<char[]> m_room;       // kLines slots of kLineRoom bytes
    std::vector<std::string> m_longTexts; // per slot, once a line did not fit its room
};

} // namespace engine
