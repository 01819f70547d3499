#pragma once
// Whole-file reads and writes for asset files (sounds, pictures).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace engine {

class FileBytes {
public:
    // Empty when the file cannot be opened or read.
    static std::optional<std::vector<uint8_t>> read(const std::filesystem::path& path);
    // False when the file cannot be written completely.
    static bool write(const std::filesystem::path& path, std::span<const uint8_t> bytes);
};

} // namespace engine
