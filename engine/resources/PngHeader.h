#pragma once
// The picture size a PNG file states in its header (the IHDR chunk, which must come
// first), read before anything is decoded, so that a picture too large to hold is refused
// without allocating it.
#include <cstdint>
#include <optional>
#include <span>

namespace engine {

class PngHeader {
public:
    struct Size {
        uint32_t width;
        uint32_t height;
    };

    // Empty when the bytes do not start like a PNG file.
    static std::optional<Size> size(std::span<const uint8_t> bytes);
};

} // namespace engine
