/*
 * Checks the WAV reader and writer against each other and against damaged input. A small clip is
 * encoded to bytes in memory, and the tests decode those bytes unchanged, with an extra chunk
 * inserted, or cut and patched at known header offsets. Failures are expected as a null clip or
 * false, together with a logged error that names the sound or path.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/WavFile.h"
#include "engine/base/Log.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using engine::AudioClip;
using engine::Log;
using engine::LogLevel;
using engine::WavFile;
using testing_support::TestWorld;

namespace {

AudioClip makeClip(int channels, int sampleRate) {
    AudioClip clip;
    clip.name = "tone";
    clip.channels = channels;
    clip.sampleRate = sampleRate;
    std::vector<int16_t> samples;
    // Six frames whatever the channel count. The values run from -32768, the lowest 16-bit sample,
    // to 11 * 5000 - 32768 = 22232 for stereo, so the cast loses nothing.
    for (int i = 0; i < 6 * channels; ++i) {
        samples.push_back(static_cast<int16_t>(i * 5000 - 32768));
    }
    clip.setSamples(std::move(samples));
    return clip;
}

// Writes the low byte first, the byte order of WAV files. The vector must already reach at + 1.
void putU16(std::vector<uint8_t>& bytes, size_t at, uint16_t value) {
    bytes[at] = static_cast<uint8_t>(value & 0xff);
    bytes[at + 1] = static_cast<uint8_t>(value >> 8);
}

// Byte offsets in the 44-byte header that encode() writes.
constexpr size_t kFormatCode = 20;
constexpr size_t kChannels = 22;
constexpr size_t kBits = 34;
constexpr size_t kDataChunk = 36;
constexpr size_t kDataSize = 40;

TEST(AudioWav, EncodeDecodeKeepsEverySample) {
    TestWorld t;
    for (auto [channels, rate] : {std::pair{1, 22050}, std::pair{2, 44100}}) {
        const AudioClip clip = makeClip(channels, rate);
        const auto bytes = WavFile::encode(clip);
        EXPECT_EQ(bytes.size(), 44 + clip.samples().size() * 2);
        auto back = WavFile::decode(bytes, "copy");
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->name, "copy");
        EXPECT_EQ(back->channels, channels);
        EXPECT_EQ(back->sampleRate, rate);
        EXPECT_EQ(back->samples(), clip.samples());
        // Length counts frames, not samples: stereo holds 12 samples but still lasts 6 / rate
        // seconds.
        EXPECT_DOUBLE_EQ(back->length(), 6.0 / rate);
    }
    EXPECT_EQ(Log::count(LogLevel::Error), 0u);
}

TEST(AudioWav, SkipsUnknownChunksWithTheirPadding) {
    TestWorld t;
    const AudioClip clip = makeClip(1, 8000);
    auto bytes = WavFile::encode(clip);
    // The chunk declares 3 bytes but takes 4, since RIFF pads chunks to an even size. A reader
    // that ignored the zero at the end would look for the data chunk one byte too early.
    const std::vector<uint8_t> list = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    bytes.insert(bytes.begin() + kDataChunk, list.begin(), list.end());
    auto back = WavFile::decode(bytes, "tone");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->samples(), clip.samples());
}

TEST(AudioWav, BadFilesGiveAnErrorAndNoClip) {
    const std::vector<uint8_t> good = WavFile::encode(makeClip(2, 8000));
    auto cut = [&](size_t size) { return std::vector<uint8_t>(good.begin(), good.begin() + size); };
    auto patched = [&](size_t at, uint16_t value) {
        auto bytes = good;
        putU16(bytes, at, value);
        return bytes;
    };
    auto dataFirst = good;
    // Swaps the two 8-byte chunk headers, id and size together, and leaves the bodies in place.
    // The reader then meets a data chunk of 24 bytes at offset 12 before any format.
    std::swap_ranges(dataFirst.begin() + 12, dataFirst.begin() + 20, dataFirst.begin() + 36);
    std::string text = "this is not a sound file at all, only words";
    // Each case breaks one thing in a 68-byte stereo file. A data size of 22, for example, is 5.5
    // frames of 4 bytes.
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"text", {text.begin(), text.end()}},
        {"header only", cut(12)},
        {"cut in the format chunk", cut(30)},
        {"cut in the data", cut(good.size() - 2)},
        {"one byte short", cut(good.size() - 1)},
        {"half a stereo frame", patched(kDataSize, 22)},
        {"8 bits", patched(kBits, 8)},
        {"float samples", patched(kFormatCode, 3)},
        {"three channels", patched(kChannels, 3)},
        {"no channels", patched(kChannels, 0)},
        {"data chunk before the format", dataFirst},
    };
    for (const auto& c : cases) {
        TestWorld t;
        EXPECT_EQ(WavFile::decode(c.bytes, "broken"), nullptr) << c.what;
        EXPECT_TRUE(Log::contains("bad WAV sound broken", LogLevel::Error)) << c.what;
    }
}

TEST(AudioWav, MissingOrUnwritableFileIsAnError) {
    TestWorld t;
    EXPECT_EQ(WavFile::load("/nonexistent/dir/sound.wav", "x"), nullptr);
    EXPECT_TRUE(
        Log::contains("cannot read sound file /nonexistent/dir/sound.wav", LogLevel::Error));
    EXPECT_FALSE(WavFile::save(makeClip(1, 8000), "/nonexistent/dir/out.wav"));
    EXPECT_TRUE(Log::contains("cannot write sound file /nonexistent/dir/out.wav", LogLevel::Error));
}

} // namespace
