#pragma once
// A picture cut from an image: a pixel rectangle of the image (origin at its top left),
// a pivot (0..1 across the rectangle from its bottom left) that sits on the object's
// position, and how many pixels make one world unit.
#include "engine/base/Math.h"
#include "engine/render/UvRect.h"

#include <memory>

namespace engine {

class Image;

struct Sprite {
    std::shared_ptr<const Image> image;
    Rect rect;
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;

    // The whole image, pivot in the centre.
    static std::shared_ptr<const Sprite> fromImage(std::shared_ptr<const Image> image,
                                                   float pixelsPerUnit = 100);

    // Size in world units: the rectangle divided by pixels per unit.
    Vec2 worldSize() const;
    // The rectangle in the image's texture coordinates (the whole texture without an image).
    UvRect uv() const;
};

} // namespace engine
