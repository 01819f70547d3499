/*
 * Fits a 9:16 game area into the drawable area and flips points from y down to y up.
 */
#include "engine/backends/sdl/Letterbox.h"

#include <algorithm>

namespace engine::sdl {

Letterbox::Letterbox(int drawableWidth, int drawableHeight) {
    const int width = std::max(drawableWidth, 0);
    const int height = std::max(drawableHeight, 0);
    // Wider than 9:16: full height, bars left and right; otherwise full width.
    if (static_cast<long>(width) * kAspectHeight > static_cast<long>(height) * kAspectWidth) {
        m_height = height;
        // Adding half the divisor rounds to nearest: a 1000 by 1000 area gives (9000 + 8) / 16 =
        // 563 wide, with x at 218.
        m_width = (height * kAspectWidth + kAspectHeight / 2) / kAspectHeight;
    } else {
        m_width = width;
        m_height = (width * kAspectHeight + kAspectWidth / 2) / kAspectWidth;
    }
    m_x = (width - m_width) / 2;
    m_y = (height - m_height) / 2;
    m_bars = m_width != width || m_height != height;
}

Vec2 Letterbox::toScreen(Vec2 drawable) const {
    // Measured from the area's bottom edge, so that edge becomes y = 0.
    return {drawable.x - static_cast<float>(m_x), static_cast<float>(m_y + m_height) - drawable.y};
}

} // namespace engine::sdl
