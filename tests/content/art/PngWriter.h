#pragma once
// Writes an RGBA image as an uncompressed PNG file (stored deflate blocks), for looking
// at the generated art by eye.
#include <filesystem>

namespace engine {
class Image;
}

namespace content_tests {

// False when the file cannot be written.
bool writePng(const engine::Image& image, const std::filesystem::path& path);

} // namespace content_tests
