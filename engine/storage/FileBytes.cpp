/*
 * Moves whole files between disk and memory, reading through RegularFile with its size limit and
 * writing through a binary output stream.
 */
#include "engine/storage/FileBytes.h"

#include "engine/storage/RegularFile.h"

#include <fstream>
#include <string>

namespace engine {

std::optional<std::vector<uint8_t>> FileBytes::read(const std::filesystem::path& path, int* error) {
    std::string contents;
    const int readError = RegularFile::read(path, kMaxBytes, contents);
    if (error) {
        *error = readError;
    }
    if (readError != 0) {
        return std::nullopt;
    }
    return std::vector<uint8_t>(contents.begin(), contents.end());
}

bool FileBytes::write(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what the stream still buffers, so its state is tested only afterwards; a
    // failed open also ends in false.
    out.close();
    return static_cast<bool>(out);
}

} // namespace engine
