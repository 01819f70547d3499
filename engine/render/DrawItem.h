#pragma once
// One thing a camera draws this frame, ready for a backend: a textured quad (sprite or
// mesh) given by its four corners on the screen, or a text at an anchor point.
// Screen positions are in pixels of the engine's screen with the origin at the bottom
// left, like the pointer. Pointers stay valid until the next frame's draw lists are built.
#include "engine/base/Math.h"
#include "engine/render/TextAlignment.h"
#include "engine/render/TextAnchor.h"
#include "engine/render/UvRect.h"

#include <array>
#include <cstdint>
#include <string>

namespace engine {

class Image;

enum class DrawKind { Sprite, Mesh, Text };

struct DrawItem {
    DrawKind kind = DrawKind::Sprite;
    Color color; // every channel multiplies the texture's (or the glyphs')

    // Quads. No image: a plain quad filled with the colour.
    const Image* image = nullptr;
    uint64_t imageId = 0;
    // The picture's top-left, top-right, bottom-right and bottom-left corners, after the
    // object's rotation and scale: a rotated or mirrored picture keeps its corner order.
    std::array<Vec2, 4> corners{};
    UvRect uv;
    bool repeat = false; // texture coordinates beyond 0..1 repeat the texture (meshes)

    // Texts.
    const std::string* text = nullptr;
    Vec2 position{};    // the anchor point
    float fontSize = 0; // line height in screen pixels
    float rotation = 0; // degrees, counter-clockwise
    TextAlignment alignment = TextAlignment::Center;
    TextAnchor anchor = TextAnchor::MiddleCenter;

    // Drawing order: sorting order, then further away (greater world z) first, then the
    // renderer created first.
    int sortingOrder = 0;
    float z = 0;
    uint32_t sequence = 0;
};

} // namespace engine
