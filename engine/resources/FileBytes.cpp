/*
 * Reads a file whole into memory or replaces one with the given bytes, in binary mode so that no
 * line ending is translated.
 */
#include "engine/resources/FileBytes.h"

#include <fstream>
#include <iterator>

namespace engine {

std::optional<std::vector<uint8_t>> FileBytes::read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    if (in.bad()) {
        return std::nullopt;
    }
    return bytes;
}

bool FileBytes::write(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what is still buffered, so a failure there shows in the stream's state
    // before it is tested.
    out.close();
    return static_cast<bool>(out);
}

} // namespace engine
