#pragma once
// Whole-file reads and writes for asset files (sounds, pictures).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace engine {

class FileBytes {
public:
    // The most a read takes: larger files are refused.
    static constexpr size_t kMaxBytes = 64 * 1024 * 1024;

    // Empty when the file cannot be opened or read, is not a regular file (a link is not
    // followed) or is larger than kMaxBytes; then `error`, when given, gets the error as
    // RegularFile::read reports it.
    static std::optional<std::vector<uint8_t>> read(const std::filesystem::path& path,
                                                    int* error = nullptr);
    // False when the file cannot be written completely.
    static bool write(const std::filesystem::path& path, std::span<const uint8_t> bytes);
};

} // namespace engine
