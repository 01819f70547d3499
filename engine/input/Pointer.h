#pragma once
// The primary pointer (mouse button or first touch), in screen pixels with the origin
// at the bottom left. A backend or a test sets the raw state; sample() derives the
// per-frame edges once per frame.
#include "engine/base/Math.h"

namespace engine {

class Pointer {
public:
    void setRaw(bool pressed, Vec2 position);
    void sample();

    bool wentDown() const { return m_down; }
    bool held() const { return m_held; }
    bool released() const { return m_up; }
    Vec2 position() const { return m_position; }

private:
    bool m_rawPressed = false;
    Vec2 m_rawPosition{};
    bool m_down = false, m_held = false, m_up = false;
    Vec2 m_position{};
};

} // namespace engine
