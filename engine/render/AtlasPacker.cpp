/*
 * Packs boxes by rows: place() grows a picture by its padding, asks shelfFor() for a row with room
 * and has openShelf() start one when none suits. The state is the list of shelves and, per page,
 * how many rows they have taken; both only grow. padded() is separate and builds the pixels for
 * the whole box, whose corner lies `padding` pixels up and left of the Place returned.
 */
#include "engine/render/AtlasPacker.h"

#include "engine/render/Image.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {
// A picture goes on a shelf at most this many times its own height.
constexpr int kShelfSlackShare = 2;
} // namespace

AtlasPacker::AtlasPacker(int pageSize, int padding)
    : m_pageSize(std::max(pageSize, 1)), m_padding(std::max(padding, 0)) {}

std::optional<AtlasPacker::Place> AtlasPacker::place(int width, int height) {
    const int boxWidth = width + 2 * m_padding;
    const int boxHeight = height + 2 * m_padding;
    // Refused before anything is changed. This check also lets openShelf() count on a fresh page
    // being tall enough, and a fresh shelf wide enough, for the box.
    if (width <= 0 || height <= 0 || boxWidth > m_pageSize || boxHeight > m_pageSize) {
        return std::nullopt;
    }
    Shelf* shelf = shelfFor(boxWidth, boxHeight);
    if (!shelf) {
        shelf = openShelf(boxHeight);
    }
    // With padding 2, a 10 x 10 picture takes a 14 x 14 box: the first on a shelf at y 0 lands at
    // (2, 2), the next at (16, 2).
    const Place where{shelf->page, shelf->used + m_padding, shelf->y + m_padding};
    shelf->used += boxWidth;
    return where;
}

// The lowest shelf that takes the box without wasting more than half its height.
AtlasPacker::Shelf* AtlasPacker::shelfFor(int width, int height) {
    Shelf* best = nullptr;
    for (Shelf& shelf : m_shelves) {
        // A box 14 high may go on a shelf 28 high (14 * 2 >= 28) but not on one 29 high.
        const bool fits = shelf.height >= height && shelf.used + width <= m_pageSize &&
                          height * kShelfSlackShare >= shelf.height;
        // The strict comparison keeps the earliest shelf among equals.
        if (fits && (!best || shelf.height < best->height)) {
            best = &shelf;
        }
    }
    return best;
}

AtlasPacker::Shelf* AtlasPacker::openShelf(int height) {
    // The first page with enough free rows wins, so earlier pages go on being filled after later
    // ones are opened.
    auto page = std::find_if(m_pageHeights.begin(), m_pageHeights.end(),
                             [&](int taken) { return taken + height <= m_pageSize; });
    if (page == m_pageHeights.end()) {
        m_pageHeights.push_back(0);
        page = m_pageHeights.end() - 1;
    }
    // The shelf starts at the page's current height, so it must be built before that height is
    // raised. The pointer returned holds only until the next shelf is added, which may move the
    // vector.
    const Shelf shelf{static_cast<int>(page - m_pageHeights.begin()), *page, height, 0};
    *page += height;
    return &m_shelves.emplace_back(shelf);
}

std::vector<uint8_t> AtlasPacker::padded(const Image& image, int padding) {
    const int width = image.width();
    const int height = image.height();
    const int outWidth = width + 2 * padding;
    const int outHeight = height + 2 * padding;
    std::vector<uint8_t> out(static_cast<size_t>(outWidth) * static_cast<size_t>(outHeight) * 4);
    // An empty picture has no edge pixel to copy, and the clamps below need an upper bound of at
    // least 0.
    if (width <= 0 || height <= 0) {
        return out;
    }
    const std::vector<uint8_t>& pixels = image.pixels();
    for (int y = 0; y < outHeight; ++y) {
        // With padding 2 and height 10, output rows 0 to 2 read row 0 and rows 11 to 13 read row
        // 9.
        const int fromY = std::clamp(y - padding, 0, height - 1);
        for (int x = 0; x < outWidth; ++x) {
            const int fromX = std::clamp(x - padding, 0, width - 1);
            const size_t from = (static_cast<size_t>(fromY) * width + fromX) * 4;
            const size_t to = (static_cast<size_t>(y) * outWidth + x) * 4;
            std::memcpy(&out[to], &pixels[from], 4);
        }
    }
    return out;
}

} // namespace engine
