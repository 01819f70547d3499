#pragma once
// Texts kept in numbered places of one block of `room` bytes a place, made with the first
// text and left unset, so its pages are touched only as texts fill them. A longer text
// grows a string of its own for its place, kept for the place's next texts. So keeping
// texts allocates only once, and again only for the first too-long text of a place.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class TextSlots {
public:
    TextSlots(size_t places, size_t room) : m_places(places), m_room(room) {}

    // The text copied into its place (below `places`); valid until the place is kept again.
    std::string_view keep(size_t place, std::string_view text);

private:
    size_t m_places;
    size_t m_room;
    std::unique_ptr<char[]> m_block;
    std::vector<std::string> m_long; // per place, once a text did not fit its room
};

} // namespace engine
