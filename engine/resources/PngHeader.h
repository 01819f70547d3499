#pragma once
// The picture size a PNG file states in its header (the IHDR chunk, which must come
// first), read before anything is decoded, so that a picture too large to hold is refused
// without allocating it; and whether the file reaches its end chunk, so that a picture
// the decoder refuses can be told apart as cut short.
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
    // True when the bytes end with the end chunk (IEND) every whole PNG file ends with.
    static bool ended(std::span<const uint8_t> bytes);
};

} // namespace engine
