#pragma once
// PNG files through SDL_image: decoding asset files into engine images (the resource
// registry's image decoder) and writing images, such as screenshots, to PNG files.
#include "engine/render/Image.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>

namespace engine::sdl {

class SdlImageCodec {
public:
    // Null when the bytes are not a PNG picture.
    static std::shared_ptr<const Image> decodePng(std::span<const uint8_t> bytes);
    // False, with a log error, when the file cannot be written.
    static bool savePng(const Image& image, const std::filesystem::path& file);
};

} // namespace engine::sdl
