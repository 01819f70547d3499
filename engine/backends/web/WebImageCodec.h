#pragma once
// PNG pictures for the browser build, decoded with stb_image into the engine's RGBA images.
#include "engine/render/Image.h"

#include <cstdint>
#include <memory>
#include <span>

namespace engine::web {

class WebImageCodec {
public:
    // Null when the bytes are not a picture it can read.
    static std::shared_ptr<const Image> decodePng(std::span<const uint8_t> bytes);
};

} // namespace engine::web
