/*
 * Makes sprites from whole images and turns their pixel rectangles into world sizes and texture
 * coordinates.
 */
#include "engine/render/Sprite.h"

#include "engine/render/Image.h"

namespace engine {

std::shared_ptr<const Sprite> Sprite::fromImage(std::shared_ptr<const Image> image,
                                                float pixelsPerUnit) {
    auto sprite = std::make_shared<Sprite>();
    // Without an image the rectangle keeps its default; the size is read here because the pointer
    // is moved away below.
    if (image) {
        sprite->rect = {0, 0, static_cast<float>(image->width()),
                        static_cast<float>(image->height())};
    }
    sprite->image = std::move(image);
    sprite->pixelsPerUnit = pixelsPerUnit;
    return sprite;
}

// Each quotient in a lane of its own: one vector division instead of several.
using Lanes = float __attribute__((vector_size(16)));

Vec2 Sprite::worldSize() const {
    const Lanes size = Lanes{rect.width, rect.height, 0, 0} / pixelsPerUnit;
    return {size[0], size[1]};
}

UvRect Sprite::uv() const {
    if (!image || image->width() <= 0 || image->height() <= 0) {
        return {};
    }
    const auto w = static_cast<float>(image->width());
    const auto h = static_cast<float>(image->height());
    // Left, top, right, bottom: x = 16 and width = 32 in an image 64 wide give 0.25 and 0.75
    // across.
    const Lanes uv =
        Lanes{rect.x, rect.y, rect.x + rect.width, rect.y + rect.height} / Lanes{w, h, w, h};
    return {uv[0], uv[1], uv[2], uv[3]};
}

} // namespace engine
