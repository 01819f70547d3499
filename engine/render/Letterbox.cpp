/*
 * Works out, in whole pixels, where the game's area lies in a window between a top and a bottom
 * strip, and maps points to and from it. The constructor does all the fitting; placedIn() shifts a
 * finished layout into another drawable without fitting again, and the remaining methods only read
 * the result. Drawable points have their origin at the top left with y down, screen points at the
 * bottom left of the area with y up.
 */
#include "engine/render/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool Letterbox::atTop(BannerGravity gravity) {
    // Any other gravity counts as bottom.
    return gravity == BannerGravity::Top || gravity == BannerGravity::TopLeft ||
           gravity == BannerGravity::TopRight;
}

Letterbox::Letterbox(PixelSize shape, int drawableWidth, int drawableHeight, int topStrip,
                     int bottomStrip)
    : m_drawableWidth(std::max(drawableWidth, 0)), m_drawableHeight(std::max(drawableHeight, 0)),
      m_top(std::max(topStrip, 0)), m_bottom(std::max(bottomStrip, 0)),
      m_innerWidth(m_drawableWidth), m_innerHeight(m_drawableHeight) {
    // Banners never take more than half of the window: taller strips shrink alike.
    const long strips = static_cast<long>(m_top) + m_bottom;
    const long most = m_drawableHeight / 2;
    // Strips of 300 and 100 in a window 600 high may take 300 together and become 225 and 75. The
    // sum is taken beforehand so that both shrink by the same ratio, and rounding down keeps them
    // within the limit.
    if (strips > most) {
        m_top = static_cast<int>(m_top * most / strips);
        m_bottom = static_cast<int>(m_bottom * most / strips);
    }
    const int width = m_drawableWidth;
    const int height = m_drawableHeight - m_top - m_bottom;
    // Wider than the shape: full height, bars left and right; otherwise full width. Without
    // a shape the game has the whole area.
    const long across = shape.width;
    const long down = shape.height;
    // Also keeps the divisions below from dividing by zero.
    if (across <= 0 || down <= 0) {
        m_width = width;
        m_height = height;
    } else if (width * down > height * across) {
        m_height = height;
        // Adding half the divisor rounds to nearest. A 16:9 shape in 2000 x 900 compares 18000
        // with 14400, so it takes the full height, a width of 1600 and bars of 200.
        m_width = static_cast<int>((height * across + down / 2) / down);
    } else {
        m_width = width;
        // A 16:9 shape in 1000 x 1000 gets 562.5 rows, rounded to 563.
        m_height = static_cast<int>((width * down + across / 2) / across);
    }
    // An odd pixel left over goes to the right or the bottom: 437 spare rows split into 218 above
    // and 219 below.
    m_x = (width - m_width) / 2;
    m_y = m_top + (height - m_height) / 2;
    // Compared with the whole drawable, so space given to the strips counts as bars too.
    m_bars = m_width != m_drawableWidth || m_height != m_drawableHeight;
}

Letterbox Letterbox::placedIn(int drawableWidth, int drawableHeight, int left, int top) const {
    Letterbox moved = *this;
    moved.m_drawableWidth = std::max(drawableWidth, 0);
    moved.m_drawableHeight = std::max(drawableHeight, 0);
    // Offsets add up over repeated calls. The inner size stays that of the first window, so
    // strip() goes on measuring from that window's edges and not from the new drawable's.
    moved.m_left = m_left + left;
    moved.m_upper = m_upper + top;
    moved.m_x = m_x + left;
    moved.m_y = m_y + top;
    moved.m_bars = m_width != moved.m_drawableWidth || m_height != moved.m_drawableHeight;
    return moved;
}

Rect Letterbox::area() const {
    return {static_cast<float>(m_x), static_cast<float>(m_y), static_cast<float>(m_width),
            static_cast<float>(m_height)};
}

std::array<Rect, 4> Letterbox::bars() const {
    const auto width = static_cast<float>(m_drawableWidth);
    const auto x = static_cast<float>(m_x);
    const auto y = static_cast<float>(m_y);
    const auto areaRight = static_cast<float>(m_x + m_width);
    const auto areaBottom = static_cast<float>(m_y + m_height);
    const auto height = static_cast<float>(m_height);
    // Top, bottom, left, right. The first two span the full width and the others only the area's
    // height, so they do not overlap; a side without a bar gives an empty rectangle.
    return {Rect{0, 0, width, y},
            Rect{0, areaBottom, width, static_cast<float>(m_drawableHeight) - areaBottom},
            Rect{0, y, x, height}, Rect{areaRight, y, width - areaRight, height}};
}

Rect Letterbox::strip(bool top) const {
    const int height = top ? m_top : m_bottom;
    return {static_cast<float>(m_left),
            static_cast<float>(top ? m_upper : m_upper + m_innerHeight - height),
            static_cast<float>(m_innerWidth), static_cast<float>(height)};
}

Rect Letterbox::bannerRect(Vec2 size, BannerGravity gravity) const {
    const Rect band = strip(atTop(gravity));
    // Rounded up so that a fractional size is not cut, then held to the strip; without a strip the
    // height is 0. A width of 320.5 in a strip 1000 wide becomes 321 and is centred at 339.
    const float width = std::clamp(std::ceil(size.x), 0.0f, band.width);
    const float height = std::clamp(std::ceil(size.y), 0.0f, band.height);
    float x = band.x + std::floor((band.width - width) / 2);
    if (gravity == BannerGravity::TopLeft || gravity == BannerGravity::BottomLeft) {
        x = band.x;
    } else if (gravity == BannerGravity::TopRight || gravity == BannerGravity::BottomRight) {
        x = band.x + band.width - width;
    }
    // Against the window's edge.
    const float y = atTop(gravity) ? band.y : band.y + band.height - height;
    return {x, y, width, height};
}

Vec2 Letterbox::toScreen(Vec2 drawable) const {
    // Flips y about the area's bottom edge: with m_y 218 and height 563, drawable y 781 gives 0
    // and 218 gives 563. Points on the bars come out negative or beyond the size; insideScreen()
    // is the step that clamps them.
    return {drawable.x - static_cast<float>(m_x), static_cast<float>(m_y + m_height) - drawable.y};
}

Vec2 Letterbox::insideScreen(Vec2 screen) const {
    // Both ends are included, so x may equal the width itself, one past the last pixel column.
    return {std::clamp(screen.x, 0.0f, static_cast<float>(m_width)),
            std::clamp(screen.y, 0.0f, static_cast<float>(m_height))};
}

Vec2 Letterbox::toDrawable(Vec2 screen) const {
    // The exact reverse of toScreen(), with the same flip of y.
    return {screen.x + static_cast<float>(m_x), static_cast<float>(m_y + m_height) - screen.y};
}

} // namespace engine
