#include "engine/render/RepeatedQuad.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
Vec2 lerp(Vec2 a, Vec2 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

// The point at (s, t) of the quad: s runs from the left edge to the right, t from the top
// edge to the bottom.
Vec2 pointAt(const std::array<Vec2, 4>& c, float s, float t) {
    return lerp(lerp(c[0], c[1], s), lerp(c[3], c[2], s), t);
}

float coordinateAt(float from, float to, float s) {
    return from + (to - from) * s;
}

// A coordinate within its copy; rounding at a cut can leave it a hair outside 0..1, which
// renderers refuse.
float inCopy(float coordinate, float base) {
    return std::clamp(coordinate - base, 0.0f, 1.0f);
}
} // namespace

void RepeatedQuad::cuts(float from, float to, std::vector<float>& out) {
    out.assign(1, 0.0f);
    const double first = std::floor(std::min(from, to)) + 1;
    const double last = std::max(from, to);
    // Beyond that many copies each one is far below a pixel: the side is left whole.
    if (last - first < kMostCuts) {
        for (double k = first; k < last; k += 1) {
            out.push_back(static_cast<float>((k - from) / (static_cast<double>(to) - from)));
        }
    }
    out.push_back(1);
    std::sort(out.begin(), out.end());
}

void RepeatedQuad::split(const std::array<Vec2, 4>& corners, const UvRect& uv,
                         std::vector<TexturedQuad>& pieces) {
    pieces.clear();
    std::vector<float> across;
    std::vector<float> down;
    cuts(uv.left, uv.right, across);
    cuts(uv.top, uv.bottom, down);
    for (size_t row = 0; row + 1 < down.size(); ++row) {
        const float t0 = down[row], t1 = down[row + 1];
        const float v0 = coordinateAt(uv.top, uv.bottom, t0);
        const float v1 = coordinateAt(uv.top, uv.bottom, t1);
        const float vBase = std::floor(coordinateAt(uv.top, uv.bottom, (t0 + t1) / 2));
        for (size_t column = 0; column + 1 < across.size(); ++column) {
            const float s0 = across[column], s1 = across[column + 1];
            const float u0 = coordinateAt(uv.left, uv.right, s0);
            const float u1 = coordinateAt(uv.left, uv.right, s1);
            const float uBase = std::floor(coordinateAt(uv.left, uv.right, (s0 + s1) / 2));
            TexturedQuad& piece = pieces.emplace_back();
            piece.corners = {pointAt(corners, s0, t0), pointAt(corners, s1, t0),
                             pointAt(corners, s1, t1), pointAt(corners, s0, t1)};
            piece.uv = {inCopy(u0, uBase), inCopy(v0, vBase), inCopy(u1, uBase), inCopy(v1, vBase)};
        }
    }
}

} // namespace engine
