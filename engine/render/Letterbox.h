#pragma once
// How a window's drawable area (or a part of it kept clear of a screen's notch and home
// bar) is shared out: a banner strip at the top and one at the
// bottom (each as tall as the banners shown at that side; together at most half of the
// drawable height), and in what is left between them the largest game area of the game's
// screen shape that fits, centred, with bars on its other sides. Converts drawable pixels (origin
// top left) to the game's screen pixels (origin bottom left) and places banners in their strips.
// Every backend lays its window out with it.
#include "engine/app/AppIdentity.h"
#include "engine/base/Math.h"

#include <array>

namespace engine {

// Where a banner asks to be: its side of the screen and, across it, left, middle or right.
// A centred banner names no side and goes to the bottom.
enum class BannerGravity { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

class Letterbox {
public:
    static bool atTop(BannerGravity gravity);

    Letterbox() = default;
    // The layout of a drawable area of that size with banner strips of those heights
    // (0: none), for a game area of that shape.
    Letterbox(PixelSize shape, int drawableWidth, int drawableHeight, int topStrip = 0,
              int bottomStrip = 0);

    // The same layout moved to (left, top) of a larger drawable area of that size, the rest
    // of which is bars: how a screen's notch and home bar are kept clear.
    Letterbox placedIn(int drawableWidth, int drawableHeight, int left, int top) const;

    int drawableWidth() const { return m_drawableWidth; }
    int drawableHeight() const { return m_drawableHeight; }
    // The game area, in drawable pixels, origin top left.
    int x() const { return m_x; }
    int y() const { return m_y; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    Rect area() const;
    // Whether some of the drawable area lies outside the game area.
    bool hasBars() const { return m_bars; }

    // The drawable area outside the game area: the parts above and below it (full width) and
    // those left and right of it; a part is empty where there is no bar.
    std::array<Rect, 4> bars() const;
    // The strip at that side, full drawable width; 0 high when there is none.
    Rect strip(bool top) const;
    // Where a banner of that size is drawn: in the strip of its gravity's side, at its
    // left, middle or right, cut to the strip. It covers whole pixels, as its strip does, so
    // a banner of a fractional size (a screen density such as 2.625) fills the strip it made.
    Rect bannerRect(Vec2 size, BannerGravity gravity) const;

    // A drawable pixel position as a game screen point; points outside the game area lie
    // outside the screen.
    Vec2 toScreen(Vec2 drawable) const;
    // The game screen point held to the screen's edges: what the game's pointer gets for a
    // drag that leaves the game area, which never sees a point outside it.
    Vec2 insideScreen(Vec2 screen) const;
    // A game screen point as a drawable pixel position.
    Vec2 toDrawable(Vec2 screen) const;
    // A game screen point as a position inside the game area, origin at its top left.
    Vec2 toArea(Vec2 screen) const { return {screen.x, static_cast<float>(m_height) - screen.y}; }

private:
    int m_drawableWidth = 0, m_drawableHeight = 0;
    int m_top = 0, m_bottom = 0;             // strip heights
    int m_left = 0, m_upper = 0;             // where the laid-out part starts
    int m_innerWidth = 0, m_innerHeight = 0; // and its size
    int m_x = 0, m_y = 0, m_width = 0, m_height = 0;
    bool m_bars = false;
};

} // namespace engine
