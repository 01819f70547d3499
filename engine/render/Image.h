#pragma once
// A picture in memory: RGBA pixels, 8 bits per channel, rows from the top. Generated
// art is drawn into one in code; PNG files load into one. Each image has an id of its
// own for the whole process, by which backends cache their uploads, so finish drawing
// an image before it is shown.
//
// A generated image may be painted on demand: its size is known from the start and its
// pixels are painted the first time anything reads or writes them (once, on whichever
// thread comes first; the others wait). A run that never shows a picture never paints it.
#include "engine/base/Math.h"

#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class Image {
public:
    // Filled with one colour (transparent unless given).
    Image(int width, int height, Color fill = {0, 0, 0, 0});
    // Takes width × height × 4 bytes; missing bytes read as transparent, extra ones go.
    Image(int width, int height, std::vector<uint8_t> rgba);
    // Painted on demand: `paint` gives the bytes, read like the constructor above.
    using Paint = std::function<std::vector<uint8_t>()>;
    Image(int width, int height, Paint paint);
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    int width() const { return m_width; }
    int height() const { return m_height; }
    uint64_t id() const { return m_id; }
    const std::vector<uint8_t>& pixels() const;

    // Points outside the image are ignored by the writers and read as transparent.
    Color pixel(int x, int y) const;
    void setPixel(int x, int y, Color color);
    void fill(Color color);
    // The part of the rectangle that lies inside the image.
    void fillRect(int x, int y, int width, int height, Color color);

private:
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }
    size_t offset(int x, int y) const;
    // Runs the pending paint, if any; every access to the pixels goes through it.
    std::vector<uint8_t>& painted() const;

    int m_width;
    int m_height;
    uint64_t m_id;
    mutable std::once_flag m_painted;
    mutable Paint m_paint;
    mutable std::vector<uint8_t> m_pixels;
};

} // namespace engine
