#pragma once
// A small drawing surface for the generated art: anti-aliased shapes, lines, gradients
// and pixel-font text blended over each other, then turned into an engine image's bytes.
// Coordinates are in pixels from the top left; a pixel's centre is at (x + 0.5, y + 0.5).
#include "engine/base/Math.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace content {

class Canvas {
public:
    Canvas(int width, int height, engine::Color fill = {0, 0, 0, 0});

    int width() const { return m_width; }
    int height() const { return m_height; }
    engine::Color pixel(int x, int y) const;

    // Lays colour over a pixel, weighted by coverage (0..1); outside points are ignored.
    void blend(int x, int y, engine::Color color, float coverage = 1.0f);
    // Replaces a pixel outright.
    void setPixel(int x, int y, engine::Color color);

    void fillRect(float x0, float y0, float x1, float y1, engine::Color color);
    void fillRoundRect(float x0, float y0, float x1, float y1, float radius, engine::Color color);
    void strokeRoundRect(float x0, float y0, float x1, float y1, float radius, float lineWidth,
                         engine::Color color);
    void fillCircle(float cx, float cy, float radius, engine::Color color);
    void strokeCircle(float cx, float cy, float radius, float lineWidth, engine::Color color);
    void fillEllipse(float cx, float cy, float rx, float ry, engine::Color color);
    // Any simple polygon (either winding).
    void fillPolygon(std::span<const engine::Vec2> points, engine::Color color);
    void fillTriangle(engine::Vec2 a, engine::Vec2 b, engine::Vec2 c, engine::Color color);
    // A straight line with round ends.
    void line(float x0, float y0, float x1, float y1, float lineWidth, engine::Color color);
    // Top colour to bottom colour over the rectangle.
    void verticalGradient(float x0, float y0, float x1, float y1, engine::Color top,
                          engine::Color bottom);
    // Pixel-font text centred on (cx, cy); each font cell is `cell` pixels square.
    void text(std::string_view text, float cx, float cy, float cell, engine::Color color);

    // Any shape given by its signed distance (negative inside) at pixel centres, within a
    // bounding box; the edge is smoothed over one pixel.
    template <class Distance>
    void fillShape(float x0, float y0, float x1, float y1, engine::Color color, Distance distance) {
        const int left = std::max(0, static_cast<int>(std::floor(x0)) - 1);
        const int top = std::max(0, static_cast<int>(std::floor(y0)) - 1);
        const int right = std::min(m_width, static_cast<int>(std::ceil(x1)) + 1);
        const int bottom = std::min(m_height, static_cast<int>(std::ceil(y1)) + 1);
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                const float d =
                    distance(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
                if (coverage > 0.0f) {
                    blend(x, y, color, coverage);
                }
            }
        }
    }

    // RGBA bytes, rows from the top, as engine images take them.
    std::vector<uint8_t> toBytes() const;

private:
    size_t offset(int x, int y) const;
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }

    int m_width;
    int m_height;
    std::vector<float> m_rgba; // straight (not premultiplied) alpha
};

} // namespace content
