/*
 * Builds a whole PNG file in memory and writes it in one go. The pixel rows, each led by a filter
 * byte, are wrapped into a zlib stream, and each part of the file is then framed as a chunk with
 * its length and checksum. Nothing is compressed, so no compression library is needed.
 */
#include "tests/content/art/PngWriter.h"

#include "engine/render/Image.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <string_view>
#include <vector>

namespace content_tests {
namespace {

using Bytes = std::vector<uint8_t>;

uint32_t crc32(const uint8_t* data, size_t size, uint32_t crc = 0) {
    // The table is built once, on the first call.
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) {
                c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            }
            t[n] = c;
        }
        return t;
    }();
    // Inverting before and after lets an earlier result be passed in as crc to carry on over more
    // data.
    crc = ~crc;
    for (size_t i = 0; i < size; ++i) {
        crc = table[(crc ^ data[i]) & 0xFFu] ^ (crc >> 8);
    }
    return ~crc;
}

// Highest byte first, as PNG and the zlib checksum need it: 0x01020304 is written as 1, 2, 3, 4.
void putBigEndian(Bytes& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<uint8_t>(value >> shift));
    }
}

void chunk(Bytes& out, std::string_view type, const Bytes& data) {
    putBigEndian(out, static_cast<uint32_t>(data.size()));
    // The checksum covers type and data together, while the length above counts the data alone.
    Bytes body(type.begin(), type.end());
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    putBigEndian(out, crc32(body.data(), body.size()));
}

// A zlib stream of stored (uncompressed) blocks.
Bytes storedZlib(const Bytes& raw) {
    // A stored block gives its length in 16 bits, so it holds 65535 bytes at most.
    constexpr size_t kBlock = 65535;
    Bytes out{0x78, 0x01};
    size_t position = 0;
    // Runs at least once, so empty input still gets the final block that a stream must have.
    do {
        const size_t size = std::min(kBlock, raw.size() - position);
        const bool last = position + size == raw.size();
        out.push_back(last ? 1 : 0);
        // The length and its complement go lowest byte first, unlike the other numbers in the
        // file.
        out.push_back(static_cast<uint8_t>(size));
        out.push_back(static_cast<uint8_t>(size >> 8));
        out.push_back(static_cast<uint8_t>(~size));
        out.push_back(static_cast<uint8_t>(~size >> 8));
        out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(position),
                   raw.begin() + static_cast<std::ptrdiff_t>(position + size));
        position += size;
    } while (position < raw.size());
    // Adler-32 over the raw bytes, without block headers. A single byte 5 gives a = 6 and b = 6,
    // stored as 0x00060006.
    uint32_t a = 1, b = 0;
    for (uint8_t byte : raw) {
        a = (a + byte) % 65521u;
        b = (b + a) % 65521u;
    }
    putBigEndian(out, (b << 16) | a);
    return out;
}

} // namespace

bool writePng(const engine::Image& image, const std::filesystem::path& path) {
    const auto width = static_cast<uint32_t>(image.width());
    const auto height = static_cast<uint32_t>(image.height());
    Bytes header;
    putBigEndian(header, width);
    putBigEndian(header, height);
    header.insert(header.end(), {8, 6, 0, 0, 0}); // 8-bit RGBA, no interlace
    Bytes raw;
    const auto& pixels = image.pixels();
    for (uint32_t y = 0; y < height; ++y) {
        raw.push_back(0); // no row filter
        const auto row = pixels.begin() + static_cast<std::ptrdiff_t>(y * width * 4);
        raw.insert(raw.end(), row, row + static_cast<std::ptrdiff_t>(width * 4));
    }
    Bytes file{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    chunk(file, "IHDR", header);
    chunk(file, "IDAT", storedZlib(raw));
    chunk(file, "IEND", {});
    // Binary mode keeps newline bytes in the data from being translated on Windows.
    std::ofstream stream(path, std::ios::binary);
    stream.write(reinterpret_cast<const char*>(file.data()),
                 static_cast<std::streamsize>(file.size()));
    return static_cast<bool>(stream);
}

} // namespace content_tests
