#pragma once
// The pointer events a control key stands for, as its handler names them: none, one (a
// press or a release), or a tap's press and release. Held in place, so a key needs no
// memory from the heap.
#include "engine/input/InputEvent.h"

#include <array>
#include <cstddef>

namespace engine {

class KeyEvents {
public:
    static constexpr size_t kMost = 2;

    KeyEvents() = default;
    KeyEvents(InputEvent only) : m_events{only}, m_count(1) {}
    KeyEvents(InputEvent first, InputEvent second) : m_events{first, second}, m_count(2) {}

    const InputEvent* begin() const { return m_events.data(); }
    const InputEvent* end() const { return m_events.data() + m_count; }
    size_t size() const { return m_count; }
    bool empty() const { return m_count == 0; }

private:
    std::array<InputEvent, kMost> m_events{};
    size_t m_count = 0;
};

} // namespace engine
