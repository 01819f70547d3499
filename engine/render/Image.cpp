/*
 * Stores pixels as one flat byte array, whose size follows from a width and height clamped to at
 * least 0. Reads and writes both reach the array through painted(), which runs a pending paint
 * exactly once before handing it out; images built with their pixels have no paint and pass
 * straight through. The fills are built on setPixel(), so clipping and conversion to bytes happen
 * in one place.
 */
#include "engine/render/Image.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace engine {
namespace {
// Ids stay unique for the life of the real process (never reset between runs), so that a
// backend's cache can never mistake a new image for an old one.
std::atomic<uint64_t> s_nextId{1};

uint8_t toByte(float channel) {
    // The inverse of toChannel: a byte turned into a float and back gives the same byte.
    return static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}
float toChannel(uint8_t byte) {
    return static_cast<float>(byte) / 255.0f;
}
size_t byteCount(int width, int height) {
    // Widened before multiplying, so a large picture does not overflow int.
    return static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
}
} // namespace

Image::Image(int width, int height, Color fill)
    : m_width(std::max(width, 0)), m_height(std::max(height, 0)), m_id(s_nextId++),
      m_pixels(byteCount(m_width, m_height)) {
    // The size above is read from m_width and m_height, which works because they are declared, and
    // so initialised, before m_pixels.
    this->fill(fill);
}

Image::Image(int width, int height, std::vector<uint8_t> rgba)
    : m_width(std::max(width, 0)), m_height(std::max(height, 0)), m_id(s_nextId++),
      m_pixels(std::move(rgba)) {
    m_pixels.resize(byteCount(m_width, m_height), 0);
}

Image::Image(int width, int height, Paint paint)
    : m_width(std::max(width, 0)), m_height(std::max(height, 0)), m_id(s_nextId++),
      m_paint(std::move(paint)) {}

std::vector<uint8_t>& Image::painted() const {
    // Runs from const readers too, hence the mutable members. If the paint throws, the flag stays
    // unset and the next access tries again. A paint must not touch the pixels of its own image,
    // which would enter this same call again.
    std::call_once(m_painted, [this] {
        if (m_paint) {
            m_pixels = m_paint();
            m_pixels.resize(byteCount(m_width, m_height), 0);
            // Frees whatever the function had captured.
            m_paint = nullptr;
        }
    });
    return m_pixels;
}

const std::vector<uint8_t>& Image::pixels() const {
    return painted();
}

size_t Image::offset(int x, int y) const {
    // In a picture 10 wide, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92. Nothing is checked
    // here; callers test contains() first.
    return (static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)) * 4;
}

Color Image::pixel(int x, int y) const {
    // Tested before painted(), so a point outside does not set off a pending paint.
    if (!contains(x, y)) {
        return {0, 0, 0, 0};
    }
    const uint8_t* p = &painted()[offset(x, y)];
    return {toChannel(p[0]), toChannel(p[1]), toChannel(p[2]), toChannel(p[3])};
}

void Image::setPixel(int x, int y, Color color) {
    if (!contains(x, y)) {
        return;
    }
    uint8_t* p = &painted()[offset(x, y)];
    p[0] = toByte(color.r);
    p[1] = toByte(color.g);
    p[2] = toByte(color.b);
    p[3] = toByte(color.a);
}

void Image::fill(Color color) {
    fillRect(0, 0, m_width, m_height, color);
}

void Image::fillRect(int x, int y, int width, int height, Color color) {
    const int x0 = std::max(x, 0);
    const int y0 = std::max(y, 0);
    // Measured from the unclipped x: x = -2 with width 5 fills columns 0 to 2. A rectangle wholly
    // outside, or with no size, leaves the loops empty.
    const int x1 = std::min(x + width, m_width);
    const int y1 = std::min(y + height, m_height);
    for (int row = y0; row < y1; ++row) {
        for (int column = x0; column < x1; ++column) {
            setPixel(column, row, color);
        }
    }
}

} // namespace engine
