#pragma once
// The part of the window's drawable area that shows the game: the largest 9:16 portrait
// rectangle that fits, centred, with bars on the remaining sides. Converts window
// drawable pixels (origin top left) to the game's screen pixels (origin bottom left).
#include "engine/core/Math.h"

namespace engine::sdl {

class Letterbox {
public:
    static constexpr int kAspectWidth = 9;
    static constexpr int kAspectHeight = 16;

    Letterbox() = default;
    // The game area inside a drawable area of that size.
    Letterbox(int drawableWidth, int drawableHeight);

    // In drawable pixels, origin top left.
    int x() const { return m_x; }
    int y() const { return m_y; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    // Whether some of the drawable area lies outside the game area.
    bool hasBars() const { return m_bars; }

    // A drawable pixel position as a game screen point; points in the bars lie outside
    // the screen.
    Vec2 toScreen(Vec2 drawable) const;
    // A game screen point as a position inside the game area, origin at its top left.
    Vec2 toArea(Vec2 screen) const { return {screen.x, static_cast<float>(m_height) - screen.y}; }

private:
    int m_x = 0, m_y = 0, m_width = 0, m_height = 0;
    bool m_bars = false;
};

} // namespace engine::sdl
