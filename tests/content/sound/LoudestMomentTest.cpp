// The game's loudest moment, mixed as a sound device hears it: the race music at its
// full volume with the race start, two side changes, a crash, the finish fanfare and the
// lose word's letters and sting all at once. Their plain sum passes full scale many
// times; what the mixer puts out never reaches it.
#include "content/sound/Music.h"
#include "content/sound/SoundEffects.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioVoice.h"
#include "engine/audio/OutputLimiter.h"
#include "engine/audio/SampleMixer.h"
#include "game/shell/C_AudioIndex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

using engine::AudioVoice;

constexpr float kMusicVolume = 0.8f; // where the music's fades end
constexpr int kFullScale = 32767;

struct Overlap {
    std::vector<AudioVoice> voices;
    double seconds = 0; // until the longest sound ends
};

Overlap loudestMoment() {
    struct Cue {
        int clip;
        double start;
    };
    // Letters follow each other fast; the second side change comes mid-crash.
    const Cue cues[] = {{C_AudioIndex::kSoundCarStart, 0.0}, {C_AudioIndex::kSoundPovorot, 0.0},
                        {C_AudioIndex::kSoundPovorot, 0.05}, {C_AudioIndex::kSoundPoke, 0.0},
                        {C_AudioIndex::kSoundFinish, 0.0},   {C_AudioIndex::kSoundLetter, 0.0},
                        {C_AudioIndex::kSoundLetter, 0.02},  {C_AudioIndex::kSoundLetter, 0.04},
                        {C_AudioIndex::kSoundLose, 0.0}};
    Overlap overlap;
    uint64_t id = 1;
    for (const Cue& cue : cues) {
        AudioVoice voice;
        voice.id = id++;
        voice.clip = content::SoundEffects::make(cue.clip, "effect");
        voice.position = -cue.start;
        voice.oneShot = true;
        overlap.seconds = std::max(overlap.seconds, voice.clip->length() + cue.start);
        overlap.voices.push_back(voice);
    }
    AudioVoice music;
    music.id = id;
    music.clip = content::Music::make(1, "game_0");
    music.volume = kMusicVolume;
    music.loop = true;
    overlap.voices.push_back(music);
    return overlap;
}

// The voices summed sample by sample at the clips' own rate, nothing limited.
std::vector<float> plainSum(const Overlap& _overlap, int _rate) {
    std::vector<float> sum(static_cast<size_t>(_overlap.seconds * _rate), 0.0f);
    for (const AudioVoice& voice : _overlap.voices) {
        const std::vector<int16_t>& samples = voice.clip->samples();
        const auto start = static_cast<long>(std::lround(-voice.position * _rate));
        for (size_t i = 0; i < sum.size(); ++i) {
            const long at = static_cast<long>(i) - start;
            if (at >= 0 && static_cast<size_t>(at) < samples.size()) {
                sum[i] += static_cast<float>(samples[static_cast<size_t>(at)]) * voice.volume;
            }
        }
    }
    return sum;
}

// A voice that starts later is presented once its start has come.
std::vector<int16_t> mixed(const Overlap& _overlap, int _rate, int _channels) {
    engine::SampleMixer mixer(_rate, _channels, _overlap.voices.size());
    const auto block = static_cast<size_t>(_rate / 100); // 10 ms
    std::vector<int16_t> out;
    for (double time = 0; time < _overlap.seconds; time += 0.01) {
        std::vector<AudioVoice> now;
        for (AudioVoice voice : _overlap.voices) {
            voice.position += time;
            if (voice.position >= -1e-9) {
                voice.position = std::max(voice.position, 0.0);
                now.push_back(voice);
            }
        }
        mixer.present(now);
        std::vector<int16_t> part(block * static_cast<size_t>(_channels));
        mixer.mix(part);
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

size_t atFullScale(const std::vector<int16_t>& _samples) {
    return static_cast<size_t>(std::count_if(_samples.begin(), _samples.end(), [](int16_t s) {
        return s >= kFullScale || s <= -kFullScale;
    }));
}

TEST(LoudestMomentTest, ThePlainSumPassesFullScale) {
    const Overlap overlap = loudestMoment();
    const std::vector<float> sum = plainSum(overlap, overlap.voices.front().clip->sampleRate);
    const auto over =
        std::count_if(sum.begin(), sum.end(), [](float s) { return std::abs(s) >= kFullScale; });
    EXPECT_GT(over, 100) << "the overlap is loud enough to clip without the limiter";
}

struct Output {
    int rate;
    int channels;
};

class LoudestMomentOutput : public testing::TestWithParam<Output> {};

TEST_P(LoudestMomentOutput, NoMixedSampleReachesFullScale) {
    const Overlap overlap = loudestMoment();
    const std::vector<int16_t> out = mixed(overlap, GetParam().rate, GetParam().channels);
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(atFullScale(out), 0u);
    const auto peak = std::max_element(
        out.begin(), out.end(), [](int16_t a, int16_t b) { return std::abs(a) < std::abs(b); });
    EXPECT_LE(std::abs(*peak), static_cast<int>(engine::OutputLimiter::kCeiling));
    EXPECT_GT(std::abs(*peak), kFullScale / 2) << "the moment stays loud";
}

// The clips' own rate, and the rates a sound device and the page play at.
INSTANTIATE_TEST_SUITE_P(Devices, LoudestMomentOutput,
                         testing::Values(Output{22050, 1}, Output{44100, 2}, Output{48000, 2}));

} // namespace
