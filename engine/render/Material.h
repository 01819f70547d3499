#pragma once
// What a mesh is drawn with: a texture, a tint, and the offset and tiling that move and
// repeat the texture across the mesh (an offset of (0, 0.25) moves the picture a quarter
// of its height down the mesh).
#include "engine/base/Math.h"

#include <memory>

namespace engine {

class Image;

struct Material {
    std::shared_ptr<const Image> image;
    Color color;
    Vec2 textureOffset{};
    Vec2 tiling{1, 1};
};

} // namespace engine
