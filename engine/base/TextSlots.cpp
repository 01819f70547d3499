/*
 * Copies a text into its place's share of the block, or into that place's own string when too
 * long, and returns a view of the copy.
 */
#include "engine/base/TextSlots.h"

#include <algorithm>

namespace engine {

std::string_view TextSlots::keep(size_t place, std::string_view text) {
    if (text.size() <= m_room) {
        if (!m_block) {
            m_block.reset(new char[m_places * m_room]); // left unset, filled as texts come
        }
        char* room = m_block.get() + place * m_room;
        std::copy(text.begin(), text.end(), room);
        return {room, text.size()};
    }
    if (m_long.empty()) {
        // Sized once for every place, so the strings never move and other places' views stay
        // valid.
        m_long.resize(m_places);
    }
    std::string& own = m_long[place];
    own.assign(text);
    return own;
}

} // namespace engine
