/*
 * Checks the synthesizer from single notes up to the game's finished clips. The first tests mix
 * notes into a buffer and read the samples back for pitch, placement, silence and noise. The clip
 * tests cover the two ways samples come about: rendered whole on the first read, or made ahead by
 * repeated prepare calls. Both ways must give identical samples, which is why the comparisons are
 * exact and the noise is seeded.
 */
#include "content/sound/Synth.h"
#include "content/sound/Music.h"
#include "content/sound/SoundEffects.h"
#include "engine/audio/AudioClip.h"
#include "engine/base/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using content::Synth;
using Wave = Synth::Wave;

// Counts steps from below zero to zero or above, one for each period of a plain wave. The samples
// -3, 0, 5, -2, 1 give 2. A wave that starts at zero has no negative sample before it, so its
// first rise is not counted.
int upwardZeroCrossings(const std::vector<int16_t>& samples) {
    int count = 0;
    for (size_t i = 1; i < samples.size(); ++i) {
        count += samples[i - 1] < 0 && samples[i] >= 0 ? 1 : 0;
    }
    return count;
}

TEST(Synth, WavesPlayAtTheirFrequency) {
    for (Wave wave : {Wave::sine, Wave::square, Wave::triangle, Wave::saw}) {
        Synth s(1.0f);
        s.add({.duration = 1.0f,
               .frequency = 220,
               .volume = 0.5f,
               .wave = wave,
               .envelope = {0.001f, 0.0f, 1.0f, 0.001f}});
        // One second at 220 Hz holds 220 periods; the margin of 2 allows for crossings lost at the
        // ends.
        EXPECT_NEAR(upwardZeroCrossings(s.toSamples()), 220, 2);
    }
}

TEST(Synth, MidiNotesFollowEqualTemperament) {
    EXPECT_FLOAT_EQ(Synth::midi(69), 440.0f);
    // Twelve notes up doubles the frequency, so 81 is 880 Hz. Note 60 lies nine below 69: 440
    // times 2 to the power of -9/12 is about 261.63.
    EXPECT_NEAR(Synth::midi(81), 880.0f, 0.01f);
    EXPECT_NEAR(Synth::midi(60), 261.63f, 0.01f);
}

// The clip knows its length before anything reads its samples, and renders them once.
TEST(Synth, ClipIsRenderedOnFirstReadScaledToThePeakAndFadedAtBothEnds) {
    int composed = 0;
    // The score function runs later than this call and holds composed by reference, so the counter
    // has to outlive the rendering.
    const auto clip = Synth::clip("loud", 0.5f, 0.5f, [&composed](Synth& s) {
        ++composed;
        s.add({.duration = 0.5f,
               .frequency = 300,
               .volume = 3.0f,
               .wave = Wave::square,
               .envelope = {0.0f, 0.0f, 1.0f, 0.0f}});
    });
    EXPECT_NEAR(clip->length(), 0.5, 1e-3);
    // This has to come before the first call of samples(), which is what runs the score.
    EXPECT_EQ(composed, 0);
    EXPECT_EQ(clip->samples().size(), clip->frameCount());
    EXPECT_EQ(composed, 1);
    int loudest = 0;
    for (int16_t v : clip->samples()) {
        loudest = std::max(loudest, std::abs(static_cast<int>(v)));
    }
    // Half of full scale, 0.5 times 32767, is about 16384. The note's volume of 3 would go far
    // beyond that without the scaling.
    EXPECT_NEAR(loudest, 16384, 2);
    EXPECT_EQ(clip->samples().front(), 0);
    EXPECT_EQ(clip->samples().back(), 0);
    EXPECT_EQ(clip->name, "loud");
    EXPECT_EQ(composed, 1);
}

TEST(Synth, NotesEndInsideTheirDurationAndTheBuffer) {
    Synth s(1.0f);
    s.add({.start = 0.2f, .duration = 0.3f, .volume = 0.5f, .wave = Wave::sine});
    // This note would run until 5.9 seconds in a buffer of one second, so it must be cut off
    // without making the buffer longer.
    s.add({.start = 0.9f, .duration = 5.0f, .volume = 0.5f, .wave = Wave::sine});
    const std::vector<int16_t> samples = s.toSamples();
    EXPECT_EQ(samples.size(), static_cast<size_t>(Synth::kSampleRate));
    // The gap between the first note's end at 0.5 and the second's start at 0.9 must be exactly
    // silent. The added one skips the border sample, which rounding may give to the note.
    for (size_t i = static_cast<size_t>(0.5f * Synth::kSampleRate) + 1;
         i < static_cast<size_t>(0.9f * Synth::kSampleRate); ++i) {
        ASSERT_EQ(samples[i], 0) << i;
    }
}

TEST(Synth, SilenceStaysSilent) {
    // Without notes the peak is zero, so there is nothing that scaling could bring up to a level.
    const std::vector<int16_t> samples = Synth(0.1f).toSamples();
    EXPECT_TRUE(std::all_of(samples.begin(), samples.end(), [](int16_t v) { return v == 0; }));
}

// Noise comes from the synthesizer's own generator: the game's random draws stay as they
// were, and the same seed gives the same noise.
TEST(Synth, NoiseLeavesTheGameRandomStreamAlone) {
    const auto noise = [](uint32_t seed) {
        Synth s(0.2f, seed);
        s.add({.duration = 0.2f, .volume = 0.5f, .wave = Wave::noise});
        return s.toSamples();
    };
    engine::Random::seed(7);
    const float expected = engine::Random::value();
    // The same seed is set again, so the next draw equals the expected one only if making the
    // noise has not moved the game's stream on.
    engine::Random::seed(7);
    const auto first = noise(1);
    EXPECT_EQ(engine::Random::value(), expected);
    EXPECT_EQ(noise(1), first);
    EXPECT_NE(noise(2), first);
}

// Notes of every kind, the noise's among them, over more samples than one part scales.
void busyScore(Synth& s) {
    s.add({.duration = 1.5f,
           .frequency = 110,
           .volume = 0.4f,
           .wave = Wave::saw,
           .slide = 2.0f,
           .filter = 900});
    s.add({.start = 0.3f, .duration = 1.2f, .volume = 0.3f, .wave = Wave::noise, .filter = -2000});
    s.chord({.start = 0.5f, .duration = 1.0f, .volume = 0.6f, .wave = Wave::triangle},
            {Synth::midi(60), Synth::midi(64), Synth::midi(67)});
    s.arpeggio(
        {.duration = 0.2f, .volume = 0.5f, .wave = Wave::square, .wobble = 0.3f, .wobbleRate = 6},
        {Synth::midi(72), Synth::midi(76), Synth::midi(79)}, 0.25f);
}

// Made ahead a part at a time, a clip has the very samples of its notes mixed at once.
TEST(Synth, AClipMadeInPartsHasTheSamplesOfOneMadeAtOnce) {
    constexpr uint32_t kSeed = 99;
    Synth atOnce(2.0f, kSeed);
    busyScore(atOnce);
    // Length, peak and seed match the buffer above; another seed would give other noise and the
    // samples would differ.
    const auto clip = Synth::clip("busy", 2.0f, 0.6f, busyScore, kSeed);
    int parts = 1;
    // Each prepare call does one part and returns true when the clip is done. The count starts at
    // 1 to include that last call: false, false, true makes 3 parts.
    while (!clip->prepare()) {
        ++parts;
    }
    EXPECT_GT(parts, 10) << "a part is a note or a block of samples";
    EXPECT_EQ(clip->samples(), atOnce.toSamples(0.6f));
}

// Each of the game's sounds and tunes takes many small parts, and however the parts are
// spread, the clip is the same.
TEST(Synth, TheGamesClipsMadeAheadAreTheClipsReadAtOnce) {
    // Two separate sets are needed because a clip renders once: the first is prepared in parts,
    // the second is rendered by reading its samples.
    std::vector<std::shared_ptr<const engine::AudioClip>> clips[2];
    for (auto& made : clips) {
        for (int i = 0; i < content::SoundEffects::kCount; ++i) {
            made.push_back(content::SoundEffects::make(i, "effect"));
        }
        for (int i = 0; i < content::Music::kCount; ++i) {
            made.push_back(content::Music::make(i, "music"));
        }
    }
    for (size_t i = 0; i < clips[0].size(); ++i) {
        int parts = 1;
        while (!clips[0][i]->prepare()) {
            ++parts;
        }
        EXPECT_GT(parts, 2) << "clip " << i;
        EXPECT_EQ(clips[0][i]->samples(), clips[1][i]->samples()) << "clip " << i;
    }
}

} // namespace
