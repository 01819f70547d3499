/*
 * Decodes PNG bytes with stb_image, whose implementation is compiled in here, into an Image of
 * four bytes a pixel, or null on failure.
 */
#include "engine/backends/web/WebImageCodec.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

#include <limits>
#include <vector>

namespace engine::web {

std::shared_ptr<const Image> WebImageCodec::decodePng(std::span<const uint8_t> bytes) {
    // The decoder takes its length as an int, which a larger size would not fit.
    if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
        return nullptr;
    }
    int width = 0, height = 0, channels = 0;
    stbi_uc* pixels = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width,
                                            &height, &channels, 4);
    if (!pixels) {
        return nullptr;
    }
    // Four channels were requested, so this size holds whatever count the file reports in
    // channels.
    std::vector<uint8_t> rgba(pixels, pixels + static_cast<size_t>(width) * height * 4);
    stbi_image_free(pixels);
    return std::make_shared<Image>(width, height, std::move(rgba));
}

} // namespace engine::web
