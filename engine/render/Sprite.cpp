#include "engine/render/Sprite.h"

#include "engine/render/Image.h"

namespace engine {

std::shared_ptr<const Sprite> Sprite::fromImage(std::shared_ptr<const Image> image,
                                                float pixelsPerUnit) {
    auto sprite = std::make_shared<Sprite>();
    if (image) {
        sprite->rect = {0, 0, static_cast<float>(image->width()),
                        static_cast<float>(image->height())};
    }
    sprite->image = std::move(image);
    sprite->pixelsPerUnit = pixelsPerUnit;
    return sprite;
}

Vec2 Sprite::worldSize() const {
    return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit};
}

UvRect Sprite::uv() const {
    if (!image || image->width() <= 0 || image->height() <= 0) {
        return {};
    }
    const auto w = static_cast<float>(image->width());
    const auto h = static_cast<float>(image->height());
    return {rect.x / w, rect.y / h, (rect.x + rect.width) / w, (rect.y + rect.height) / h};
}

} // namespace engine
