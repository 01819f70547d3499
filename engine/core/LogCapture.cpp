/*
 * Keeps m_lines and m_lineSlots in parallel: entry i of both belongs to the same line. Texts stay
 * in their slots while the entries shift, so views into them survive a drop of older lines.
 */
#include "engine/core/LogCapture.h"

#include <algorithm>

namespace engine {

const LogLine& LogCapture::push(LogLevel level, std::string_view text, LogKind kind) {
    setUp();
    // At 4096 lines the oldest 512 go, leaving 3584, so the next drop comes 512 pushes later.
    // Their slots are copied to the free list before the erase forgets them.
    if (m_lines.size() == kLines) {
        m_freeSlots.insert(m_freeSlots.end(), m_lineSlots.begin(), m_lineSlots.begin() + kDrop);
        m_lineSlots.erase(m_lineSlots.begin(), m_lineSlots.begin() + kDrop);
        m_lines.erase(m_lines.begin(), m_lines.begin() + kDrop);
    }
    const uint32_t slot = takeSlot();
    m_lineSlots.push_back(slot);
    m_lines.push_back({level, store(slot, text), kind});
    return m_lines.back();
}

void LogCapture::clear() {
    m_freeSlots.insert(m_freeSlots.end(), m_lineSlots.begin(), m_lineSlots.end());
    m_lineSlots.clear();
    m_lines.clear();
}

// The lines' bookkeeping and the block of slots, made once.
void LogCapture::setUp() {
    if (m_room) {
        return;
    }
    m_lines.reserve(kLines);
    m_lineSlots.reserve(kLines);
    m_freeSlots.reserve(kLines);
    m_room.reset(new char[kLines * kLineRoom]); // left unset: pages are touched as lines fill them
}

uint32_t LogCapture::takeSlot() {
    if (m_freeSlots.empty()) {
        // With no free slot, every used one holds a kept line; push keeps those below kLines, so
        // this stays inside the block.
        return m_unusedSlots++;
    }
    const uint32_t slot = m_freeSlots.back();
    m_freeSlots.pop_back();
    return slot;
}

std::string_view LogCapture::store(uint32_t slot, std::string_view text) {
    if (text.size() <= kLineRoom) {
        // Slot 2, for example, starts at byte 240.
        char* room = m_room.get() + size_t{slot} * kLineRoom;
        std::copy(text.begin(), text.end(), room);
        return {room, text.size()};
    }
    if (m_longTexts.empty()) {
        m_longTexts.resize(kLines);
    }
    std::string& own = m_longTexts[slot];
    own.assign(text);
    return own;
}

} // namespace engine
