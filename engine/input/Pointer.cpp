#include "engine/input/Pointer.h"

namespace engine {

void Pointer::setRaw(bool pressed, Vec2 position) {
    m_rawPressed = pressed;
    m_rawPosition = position;
}

void Pointer::sample() {
    m_down = m_rawPressed && !m_held;
    m_up = !m_rawPressed && m_held;
    m_held = m_rawPressed;
    m_position = m_rawPosition;
}

} // namespace engine
