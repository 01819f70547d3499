#pragma once
// What a backend sends in one draw: triangles of one texture with one blend mode, as a
// range of the batcher's vertices and indices (indices count from the batch's first vertex).
#include "engine/base/Math.h"

#include <cstdint>

namespace engine {

// 8 bits per channel, as renderers take vertex colours.
struct VertexColor {
    uint8_t r = 255, g = 255, b = 255, a = 255;
};

struct BatchVertex {
    Vec2 position; // pixels of the drawing area, origin top left
    VertexColor color;
    Vec2 uv; // inside the texture, 0..1
};

struct DrawBatch {
    const void* texture = nullptr; // the backend's texture; null for plain colour
    bool blend = false;            // false: copied over what lies below
    int firstVertex = 0;
    int vertexCount = 0;
    int firstIndex = 0;
    int indexCount = 0;
};

} // namespace engine
