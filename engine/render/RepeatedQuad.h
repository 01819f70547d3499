#pragma once
// Repeats a texture across a quad whose texture coordinates run beyond 0..1: the quad is
// cut where the coordinates cross whole numbers, so each piece shows one copy of the
// texture (or part of it) with coordinates inside 0..1, which any renderer can draw.
#include "engine/base/Math.h"
#include "engine/render/UvRect.h"

#include <array>
#include <vector>

namespace engine {

struct TexturedQuad {
    // Top-left, top-right, bottom-right, bottom-left, as in a draw item.
    std::array<Vec2, 4> corners{};
    UvRect uv;
};

class RepeatedQuad {
public:
    // Replaces `pieces` with the pieces of the quad.
    static void split(const std::array<Vec2, 4>& corners, const UvRect& uv,
                      std::vector<TexturedQuad>& pieces);

    // Cuts along one side at most; a side with more copies is drawn as one piece (its
    // coordinates squeezed into 0..1).
    static constexpr int kMostCuts = 1024;

private:
    // Where, from 0 to 1 along one side, the coordinate running from `from` to `to` crosses
    // a whole number; always starts with 0 and ends with 1.
    static void cuts(float from, float to, std::vector<float>& out);
};

} // namespace engine
