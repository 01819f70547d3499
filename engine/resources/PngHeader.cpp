/*
 * Checks the fixed bytes at the start and end of a PNG held in memory, without decoding or
 * verifying checksums.
 */
#include "engine/resources/PngHeader.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {

constexpr std::array<uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::array<uint8_t, 4> kHeaderType{'I', 'H', 'D', 'R'};
constexpr uint32_t kHeaderLength = 13;
// Signature, chunk length and type, then width and height.
constexpr size_t kLengthAt = 8;
constexpr size_t kTypeAt = 12;
constexpr size_t kWidthAt = 16;
constexpr size_t kHeightAt = 20;
// The height is the last field read: 20 + 4 bytes.
constexpr size_t kBytesNeeded = 24;
// The end chunk: no data, its type and its checksum.
constexpr std::array<uint8_t, 12> kEndChunk{0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};

// The caller makes sure that four bytes exist from that position. The bytes 0, 0, 1, 44 give 256 +
// 44 = 300.
uint32_t bigEndian(std::span<const uint8_t> bytes, size_t at) {
    return (static_cast<uint32_t>(bytes[at]) << 24) | (static_cast<uint32_t>(bytes[at + 1]) << 16) |
           (static_cast<uint32_t>(bytes[at + 2]) << 8) | static_cast<uint32_t>(bytes[at + 3]);
}

} // namespace

std::optional<PngHeader::Size> PngHeader::size(std::span<const uint8_t> bytes) {
    // The length test must come first, because the tests after it read at fixed positions.
    if (bytes.size() < kBytesNeeded ||
        !std::equal(kSignature.begin(), kSignature.end(), bytes.begin()) ||
        bigEndian(bytes, kLengthAt) != kHeaderLength ||
        !std::equal(kHeaderType.begin(), kHeaderType.end(), bytes.begin() + kTypeAt)) {
        return std::nullopt;
    }
    // The sizes are passed on as stated, zero included.
    return Size{bigEndian(bytes, kWidthAt), bigEndian(bytes, kHeightAt)};
}

bool PngHeader::ended(std::span<const uint8_t> bytes) {
    // The length test keeps the subtraction inside the data. Extra bytes after the end chunk make
    // this false.
    return bytes.size() >= kEndChunk.size() &&
           std::equal(kEndChunk.begin(), kEndChunk.end(), bytes.end() - kEndChunk.size());
}

} // namespace engine
