/*
 * Converts between clips and the bytes of a RIFF WAVE file. Loading reads the file and hands its
 * bytes to decode, where parse walks the chunks and fills a new clip: the format chunk sets the
 * channels and rate, which the data chunk then needs to split its bytes into frames. The parsing
 * helpers report failure as a text, empty for success, and decode turns a text into a log line and
 * a null clip. Encoding goes the other way, with one format chunk and one data chunk after the
 * RIFF header.
 */
#include "engine/audio/WavFile.h"

#include "engine/base/Log.h"
#include "engine/storage/FileBytes.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {
constexpr uint16_t kPcmFormat = 1;
constexpr uint16_t kBitsPerSample = 16;
constexpr size_t kRiffHeaderSize = 12;
constexpr size_t kChunkHeaderSize = 8;
constexpr uint32_t kFormatChunkSize = 16;

// Little-endian readers; callers check the bounds first.
uint16_t readU16(std::span<const uint8_t> bytes, size_t at) {
    // The low byte comes first: 44 AC in hex reads as 0xAC44, which is 44100.
    return static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8);
}
uint32_t readU32(std::span<const uint8_t> bytes, size_t at) {
    // The high half is widened to unsigned before the shift; as a promoted int, a half of 0x8000
    // or more would be shifted into the sign bit.
    return static_cast<uint32_t>(readU16(bytes, at)) | static_cast<uint32_t>(readU16(bytes, at + 2))
                                                           << 16;
}
// Compares exactly four bytes without a terminator, so "fmt " needs its trailing space.
bool hasTag(std::span<const uint8_t> bytes, size_t at, const char* tag) {
    return std::memcmp(bytes.data() + at, tag, 4) == 0;
}

void writeU16(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value & 0xff));
    out.push_back(static_cast<uint8_t>(value >> 8 & 0xff));
}
void writeU32(std::vector<uint8_t>& out, uint32_t value) {
    writeU16(out, value & 0xffff);
    writeU16(out, value >> 16);
}
void writeTag(std::vector<uint8_t>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

// Reads the format chunk into the clip; an error text when we cannot play it.
std::string readFormat(std::span<const uint8_t> body, AudioClip& clip) {
    // A longer chunk passes; the bytes after the first 16 are ignored.
    if (body.size() < kFormatChunkSize) {
        return "format chunk too short";
    }
    const uint16_t format = readU16(body, 0);
    const uint16_t channels = readU16(body, 2);
    const uint32_t sampleRate = readU32(body, 4);
    const uint16_t blockAlign = readU16(body, 12);
    const uint16_t bits = readU16(body, 14);
    if (format != kPcmFormat || bits != kBitsPerSample) {
        return "not 16-bit PCM (format " + std::to_string(format) + ", " + std::to_string(bits) +
               " bits)";
    }
    if (channels != 1 && channels != 2) {
        return std::to_string(channels) + " channels";
    }
    // The block size must be 2 bytes for mono and 4 for stereo. The upper limit on the rate also
    // keeps the cast to int below in range.
    if (sampleRate == 0 || sampleRate > 1'000'000 || blockAlign != channels * 2) {
        return "bad sample rate or block size";
    }
    clip.channels = channels;
    clip.sampleRate = static_cast<int>(sampleRate);
    return {};
}

// Needs the channel count that readFormat stored, since it sets the divisor. In stereo a frame is
// 4 bytes: a body of 10 bytes is refused, one of 12 gives 6 samples, and an empty one gives a clip
// without samples.
std::string readSamples(std::span<const uint8_t> body, AudioClip& clip) {
    const size_t frameBytes = static_cast<size_t>(clip.channels) * 2;
    if (body.size() % frameBytes != 0) {
        return "data size is not a whole number of sample frames";
    }
    std::vector<int16_t> samples(body.size() / 2);
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = static_cast<int16_t>(readU16(body, i * 2));
    }
    clip.setSamples(std::move(samples));
    return {};
}

// Walks the chunks; an error text unless a format and then a data chunk were read.
std::string parse(std::span<const uint8_t> bytes, AudioClip& clip) {
    // The size test stands first because the tag tests read up to byte 12 unchecked.
    if (bytes.size() < kRiffHeaderSize || !hasTag(bytes, 0, "RIFF") || !hasTag(bytes, 8, "WAVE")) {
        return "not a RIFF WAVE file";
    }
    bool haveFormat = false;
    size_t at = kRiffHeaderSize;
    // The position never passes the end, so the subtraction cannot wrap. A tail shorter than a
    // chunk header ends the walk.
    while (bytes.size() - at >= kChunkHeaderSize) {
        const size_t size = readU32(bytes, at + 4);
        const size_t bodyAt = at + kChunkHeaderSize;
        // Compares with the bytes left instead of adding the size to the position, which could
        // overflow where size_t has 32 bits.
        if (size > bytes.size() - bodyAt) {
            return "chunk runs past the end of the file";
        }
        const auto body = bytes.subspan(bodyAt, size);
        if (hasTag(bytes, at, "fmt ")) {
            if (std::string error = readFormat(body, clip); !error.empty()) {
                return error;
            }
            haveFormat = true;
        } else if (hasTag(bytes, at, "data")) {
            // The first data chunk ends the walk, so whatever follows it is not read.
            return haveFormat ? readSamples(body, clip) : "data before the format chunk";
        }
        // Chunks are padded to an even size; the padding may be missing at the end.
        at = std::min(bytes.size(), bodyAt + size + (size & 1));
    }
    return "no data chunk";
}
} // namespace

std::shared_ptr<const AudioClip> WavFile::load(const std::filesystem::path& path,
                                               std::string name) {
    auto bytes = FileBytes::read(path);
    if (!bytes) {
        Log::error("cannot read sound file " + path.string());
        return nullptr;
    }
    return decode(*bytes, std::move(name));
}

std::shared_ptr<const AudioClip> WavFile::decode(std::span<const uint8_t> bytes, std::string name) {
    auto clip = std::make_shared<AudioClip>();
    // Named before parsing, so that the error below can say which sound failed.
    clip->name = std::move(name);
    if (std::string error = parse(bytes, *clip); !error.empty()) {
        Log::error("bad WAV sound " + clip->name + ": " + error);
        return nullptr;
    }
    return clip;
}

std::vector<uint8_t> WavFile::encode(const AudioClip& clip) {
    const auto channels = static_cast<uint32_t>(clip.channels);
    const auto rate = static_cast<uint32_t>(clip.sampleRate);
    const auto dataBytes = static_cast<uint32_t>(clip.samples().size() * 2);
    std::vector<uint8_t> out;
    out.reserve(kRiffHeaderSize + 2 * kChunkHeaderSize + kFormatChunkSize + dataBytes);
    writeTag(out, "RIFF");
    // Counts what follows this field: the WAVE tag, two chunk headers, the format body and the
    // samples. With 88200 bytes of samples it is 36 + 88200 = 88236.
    writeU32(out, 4 + 2 * kChunkHeaderSize + kFormatChunkSize + dataBytes);
    writeTag(out, "WAVE");
    writeTag(out, "fmt ");
    writeU32(out, kFormatChunkSize);
    writeU16(out, kPcmFormat);
    writeU16(out, channels);
    writeU32(out, rate);
    // Bytes per second: 44100 Hz in stereo gives 176400.
    writeU32(out, rate * channels * 2);
    writeU16(out, channels * 2);
    writeU16(out, kBitsPerSample);
    writeTag(out, "data");
    // Two bytes a sample make this even, so no padding byte has to follow the data.
    writeU32(out, dataBytes);
    for (int16_t sample : clip.samples()) {
        writeU16(out, static_cast<uint16_t>(sample));
    }
    return out;
}

bool WavFile::save(const AudioClip& clip, const std::filesystem::path& path) {
    if (!FileBytes::write(path, encode(clip))) {
        Log::error("cannot write sound file " + path.string());
        return false;
    }
    return true;
}

} // namespace engine
