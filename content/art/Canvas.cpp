/*
 * Rasterises simple shapes into a float RGBA buffer and converts the result to bytes. Each shape
 * method supplies a bounding box and a signed distance function to fillShape, which turns the
 * distance at every pixel centre into coverage and passes it to blend. Gradients and text are
 * built from fillRect, so they take the same route. Drawing order matters, since later shapes are
 * laid over earlier ones. Colours stay unrounded floats until toBytes, so stacked translucent
 * layers do not gather rounding errors.
 */
#include "content/art/Canvas.h"

#include "content/art/PixelFont.h"

namespace content {
namespace {

float length(float x, float y) {
    return std::sqrt(x * x + y * y);
}

// Signed distance to a rounded rectangle given by its centre, half size and radius.
float roundRectDistance(float px, float py, float cx, float cy, float hx, float hy, float r) {
    // qx and qy measure how far the point lies beyond the inner rectangle, which is the half size
    // less the radius. Outside it the length term rounds the corners; inside it the min term keeps
    // the distance negative. With half size 10 and radius 4, a point 10.5 to the right of the
    // centre gives qx 4.5 and a distance of 0.5.
    const float qx = std::abs(px - cx) - (hx - r);
    const float qy = std::abs(py - cy) - (hy - r);
    return length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
}

// Projects the point onto the segment and clamps t to 0..1, so points past an end measure to that
// end. From (0,0) to (10,0), the point (12,3) has t 1.2, clamped to 1, giving 4 + 9 = 13. A
// segment of zero length keeps t at 0 and measures to a.
float segmentDistanceSquared(float px, float py, engine::Vec2 a, engine::Vec2 b) {
    const float bx = b.x - a.x;
    const float by = b.y - a.y;
    const float lengthSquared = bx * bx + by * by;
    float t = 0.0f;
    if (lengthSquared > 0.0f) {
        t = std::clamp(((px - a.x) * bx + (py - a.y) * by) / lengthSquared, 0.0f, 1.0f);
    }
    const float dx = px - a.x - t * bx;
    const float dy = py - a.y - t * by;
    return dx * dx + dy * dy;
}

float segmentDistance(float px, float py, engine::Vec2 a, engine::Vec2 b) {
    return std::sqrt(segmentDistanceSquared(px, py, a, b));
}

// Alpha is interpolated along with the colour; t is not clamped here, so callers keep it within
// 0..1.
engine::Color mix(engine::Color a, engine::Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

uint8_t toByte(float channel) {
    // Clamping comes first because casting an out-of-range float to uint8_t is undefined. Adding
    // 0.5 rounds to nearest: 0.5 becomes 128 and 1.0 becomes 255.
    return static_cast<uint8_t>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f);
}

} // namespace

// Negative sizes become 0 and give an empty canvas. The buffer size is computed from m_width and
// m_height, so these must stay declared before m_rgba.
Canvas::Canvas(int width, int height, engine::Color fill)
    : m_width(std::max(width, 0)), m_height(std::max(height, 0)),
      m_rgba(static_cast<size_t>(m_width) * static_cast<size_t>(m_height) * 4) {
    for (size_t i = 0; i < m_rgba.size(); i += 4) {
        m_rgba[i] = fill.r;
        m_rgba[i + 1] = fill.g;
        m_rgba[i + 2] = fill.b;
        m_rgba[i + 3] = fill.a;
    }
}

// Index of a pixel's first float, row by row. It does no range check, so callers test contains
// first.
size_t Canvas::offset(int x, int y) const {
    return (static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)) * 4;
}

engine::Color Canvas::pixel(int x, int y) const {
    if (!contains(x, y)) {
        return {0, 0, 0, 0};
    }
    const float* p = &m_rgba[offset(x, y)];
    return {p[0], p[1], p[2], p[3]};
}

void Canvas::setPixel(int x, int y, engine::Color color) {
    if (!contains(x, y)) {
        return;
    }
    float* p = &m_rgba[offset(x, y)];
    p[0] = color.r;
    p[1] = color.g;
    p[2] = color.b;
    p[3] = color.a;
}

// Source-over blending for straight alpha. The old pixel keeps the share da that the new colour
// leaves uncovered, and the weighted sum is divided by outA to make the colour straight again.
// Half-covered white over an empty pixel therefore stays pure white with alpha 0.5, without a dark
// fringe.
void Canvas::blend(int x, int y, engine::Color color, float coverage) {
    if (!contains(x, y)) {
        return;
    }
    float* p = &m_rgba[offset(x, y)];
    const float sa = std::clamp(color.a * coverage, 0.0f, 1.0f);
    if (sa >= 1.0f) {
        p[0] = color.r;
        p[1] = color.g;
        p[2] = color.b;
        p[3] = 1.0f;
        return;
    }
    const float da = p[3] * (1.0f - sa);
    const float outA = sa + da;
    // Nothing on either side is visible, and dividing by outA would divide by zero.
    if (outA <= 0.0f) {
        return;
    }
    p[0] = (color.r * sa + p[0] * da) / outA;
    p[1] = (color.g * sa + p[1] * da) / outA;
    p[2] = (color.b * sa + p[2] * da) / outA;
    p[3] = outA;
}

void Canvas::fillRect(float x0, float y0, float x1, float y1, engine::Color color) {
    // Partly covered edge pixels get partial coverage, so odd sizes stay smooth.
    fillShape(x0, y0, x1, y1, color, [=](float px, float py) {
        return std::max(std::max(x0 - px, px - x1), std::max(y0 - py, py - y1));
    });
}

void Canvas::fillRoundRect(float x0, float y0, float x1, float y1, float radius,
                           engine::Color color) {
    const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    const float hx = (x1 - x0) / 2, hy = (y1 - y0) / 2;
    // A radius larger than half a side would turn the inner rectangle inside out, so it is
    // limited; at the limit the short sides become half circles.
    const float r = std::min({radius, hx, hy});
    fillShape(x0, y0, x1, y1, color,
              [=](float px, float py) { return roundRectDistance(px, py, cx, cy, hx, hy, r); });
}

void Canvas::strokeRoundRect(float x0, float y0, float x1, float y1, float radius, float lineWidth,
                             engine::Color color) {
    const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    const float hx = (x1 - x0) / 2, hy = (y1 - y0) / 2;
    const float r = std::min({radius, hx, hy});
    const float half = lineWidth / 2;
    fillShape(x0 - half, y0 - half, x1 + half, y1 + half, color, [=](float px, float py) {
        // The absolute distance to the outline, less half the line width, gives a band centred on
        // the outline: a width of 4 reaches 2 pixels to each side. The bounding box above is
        // widened by the same half.
        return std::abs(roundRectDistance(px, py, cx, cy, hx, hy, r)) - half;
    });
}

void Canvas::fillCircle(float cx, float cy, float radius, engine::Color color) {
    fillShape(cx - radius, cy - radius, cx + radius, cy + radius, color,
              [=](float px, float py) { return length(px - cx, py - cy) - radius; });
}

void Canvas::strokeCircle(float cx, float cy, float radius, float lineWidth, engine::Color color) {
    const float outer = radius + lineWidth / 2;
    fillShape(cx - outer, cy - outer, cx + outer, cy + outer, color, [=](float px, float py) {
        return std::abs(length(px - cx, py - cy) - radius) - lineWidth / 2;
    });
}

// Both radii must be above zero, as the distance function divides by them. Scaling by the smaller
// radius makes the edge softer along the longer axis: with radii 5 and 3, a point one pixel past
// the long end measures 0.6 instead of 1.
void Canvas::fillEllipse(float cx, float cy, float rx, float ry, engine::Color color) {
    const float scale = std::min(rx, ry);
    fillShape(cx - rx, cy - ry, cx + rx, cy + ry, color, [=](float px, float py) {
        // Scaled distance: exact enough for smoothing the edge of the small ellipses drawn here.
        return (length((px - cx) / rx, (py - cy) / ry) - 1.0f) * scale;
    });
}

void Canvas::fillPolygon(std::span<const engine::Vec2> points, engine::Color color) {
    if (points.size() < 3) {
        return;
    }
    float x0 = points[0].x, x1 = points[0].x, y0 = points[0].y, y1 = points[0].y;
    for (const engine::Vec2& p : points) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    // The span is captured without copying the points. That is enough because fillShape makes all
    // its calls before it returns, which also lets fillTriangle pass a local array.
    fillShape(x0, y0, x1, y1, color, [points](float px, float py) {
        float nearestSquared = 1e18f;
        bool inside = false;
        // j trails i by one and starts at the last point, so the closing edge is included.
        for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const engine::Vec2 a = points[i];
            const engine::Vec2 b = points[j];
            nearestSquared = std::min(nearestSquared, segmentDistanceSquared(px, py, a, b));
            // Even-odd test: each edge crossed by a ray going right flips inside. Horizontal edges
            // fail the first condition, so the division by b.y - a.y never meets zero.
            if ((a.y > py) != (b.y > py) && px < (b.x - a.x) * (py - a.y) / (b.y - a.y) + a.x) {
                inside = !inside;
            }
        }
        const float nearest = std::sqrt(nearestSquared);
        return inside ? -nearest : nearest;
    });
}

void Canvas::fillTriangle(engine::Vec2 a, engine::Vec2 b, engine::Vec2 c, engine::Color color) {
    const engine::Vec2 points[] = {a, b, c};
    fillPolygon(points, color);
}

void Canvas::line(float x0, float y0, float x1, float y1, float lineWidth, engine::Color color) {
    const float half = lineWidth / 2;
    const engine::Vec2 a{x0, y0};
    const engine::Vec2 b{x1, y1};
    fillShape(std::min(x0, x1) - half, std::min(y0, y1) - half, std::max(x0, x1) + half,
              std::max(y0, y1) + half, color,
              [=](float px, float py) { return segmentDistance(px, py, a, b) - half; });
}

void Canvas::verticalGradient(float x0, float y0, float x1, float y1, engine::Color top,
                              engine::Color bottom) {
    const int rowTop = std::max(0, static_cast<int>(std::floor(y0)));
    const int rowBottom = std::min(m_height, static_cast<int>(std::ceil(y1)));
    for (int y = rowTop; y < rowBottom; ++y) {
        // t is taken at the row's centre: over a height of 4 the rows get 0.125, 0.375, 0.625 and
        // 0.875. Rows are painted whole even where y0 or y1 is fractional; only the left and right
        // edges are smoothed.
        const float t = y1 > y0 ? (static_cast<float>(y) + 0.5f - y0) / (y1 - y0) : 0.0f;
        fillRect(x0, static_cast<float>(y), x1, static_cast<float>(y + 1),
                 mix(top, bottom, std::clamp(t, 0.0f, 1.0f)));
    }
}

void Canvas::text(std::string_view text, float cx, float cy, float cell, engine::Color color) {
    // Cell edges are rounded to whole pixels, so neighbouring cells join without seams.
    const float left = std::round(cx - static_cast<float>(PixelFont::textColumns(text)) * cell / 2);
    const float top = std::round(cy - static_cast<float>(PixelFont::kRows) * cell / 2);
    // A cell's right edge and its neighbour's left edge come from the same call, so they agree
    // exactly. With origin 10 and cell 1.5 the edges are 10, 12 and 13, so cells may differ in
    // width by a pixel.
    const auto edge = [cell](float origin, int index) {
        return std::round(origin + static_cast<float>(index) * cell);
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const PixelFont::Glyph glyph = PixelFont::glyph(text[i]);
        const int firstColumn = static_cast<int>(i) * (PixelFont::kColumns + PixelFont::kSpacing);
        for (int row = 0; row < PixelFont::kRows; ++row) {
            for (int col = 0; col < PixelFont::kColumns; ++col) {
                // The highest of the kColumns bits is the leftmost column.
                if ((glyph[static_cast<size_t>(row)] >> (PixelFont::kColumns - 1 - col)) & 1u) {
                    fillRect(edge(left, firstColumn + col), edge(top, row),
                             edge(left, firstColumn + col + 1), edge(top, row + 1), color);
                }
            }
        }
    }
}

std::vector<uint8_t> Canvas::toBytes() const {
    std::vector<uint8_t> bytes(m_rgba.size());
    for (size_t i = 0; i < m_rgba.size(); ++i) {
        bytes[i] = toByte(m_rgba[i]);
    }
    return bytes;
}

} // namespace content
