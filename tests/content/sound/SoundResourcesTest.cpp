/*
 * Loads the clips named in the sound player's path tables and checks their format, length,
 * loudness, quiet ends and repeatability. The suite generates them once into shared lists, one for
 * effects and one for music, which the tests only read. Two tests register the sounds again
 * elsewhere: one to watch the log while loading, the other to compare a second generation with the
 * first.
 */
#include "content/sound/SoundResources.h"
#include "engine/audio/AudioClip.h"
#include "engine/base/Log.h"
#include "engine/resources/Resources.h"
#include "game/shell/C_Audio.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Clip = std::shared_ptr<const engine::AudioClip>;

// The path is kept beside its clip so that a failure can name it and the clip's own name can be
// checked against it.
struct Loaded {
    std::string path;
    Clip clip;
};

// Every clip of the sound player's tables, generated once for the suite.
class SoundResources : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so the tests share the clips and must not
    // change them.
    static void SetUpTestSuite() {
        s_resources = std::make_unique<engine::Resources>();
        content::registerSoundResources(*s_resources);
        for (std::string_view path : C_Audio::kClipPaths) {
            s_effects.push_back({std::string(path), s_resources->clip(path)});
        }
        for (std::string_view path : C_Audio::kMusicPaths) {
            s_music.push_back({std::string(path), s_resources->clip(path)});
        }
    }
    // The lists are static and would otherwise hold their clips until the program ends.
    static void TearDownTestSuite() {
        s_effects.clear();
        s_music.clear();
        s_resources.reset();
    }

    static inline std::unique_ptr<engine::Resources> s_resources;
    static inline std::vector<Loaded> s_effects;
    static inline std::vector<Loaded> s_music;
};

int peak(const engine::AudioClip& clip) {
    int loudest = 0;
    for (int16_t s : clip.samples()) {
        // The magnitude is taken as an int, where that of -32768 still fits; as a 16-bit value it
        // would not.
        loudest = std::max(loudest, std::abs(static_cast<int>(s)));
    }
    return loudest;
}

// The loudest sample among the first or last `count` samples.
int edgePeak(const engine::AudioClip& clip, size_t count, bool atEnd) {
    int loudest = 0;
    for (size_t i = 0; i < count && i < clip.samples().size(); ++i) {
        // At the end the index runs backwards: with 100 samples and a count of 4 it reads 99, 98,
        // 97 and 96. A clip shorter than the count is read whole, and an empty one gives 0.
        const size_t at = atEnd ? clip.samples().size() - 1 - i : i;
        loudest = std::max(loudest, std::abs(static_cast<int>(clip.samples()[at])));
    }
    return loudest;
}

TEST_F(SoundResources, EveryPathLoadsAMono22kClipWithoutErrors) {
    testing_support::TestWorld world;
    content::registerSoundResources(world->resources());
    // Clears what was logged so far, so that the count below covers just the loads that follow.
    engine::Log::clearCapture();
    for (std::string_view path : C_Audio::kClipPaths) {
        EXPECT_NE(world->resources().clip(path), nullptr) << path;
    }
    for (std::string_view path : C_Audio::kMusicPaths) {
        EXPECT_NE(world->resources().clip(path), nullptr) << path;
    }
    EXPECT_EQ(engine::Log::count(engine::LogLevel::Error), 0u);
    for (const auto* group : {&s_effects, &s_music}) {
        for (const Loaded& loaded : *group) {
            SCOPED_TRACE(loaded.path);
            ASSERT_NE(loaded.clip, nullptr);
            EXPECT_EQ(loaded.clip->sampleRate, 22050);
            EXPECT_EQ(loaded.clip->channels, 1);
            // The clip is named after the part behind the last slash. Without a slash, rfind gives
            // npos, adding one wraps to 0, and the whole path is compared.
            EXPECT_EQ(loaded.path.substr(loaded.path.rfind('/') + 1), loaded.clip->name);
        }
    }
}

TEST_F(SoundResources, SoundsAreShortAndMusicLoopsRunEightToTwentySeconds) {
    for (const Loaded& loaded : s_effects) {
        SCOPED_TRACE(loaded.path);
        EXPECT_GE(loaded.clip->length(), 0.05);
        EXPECT_LE(loaded.clip->length(), 2.5);
    }
    for (const Loaded& loaded : s_music) {
        SCOPED_TRACE(loaded.path);
        EXPECT_GE(loaded.clip->length(), 8.0);
        EXPECT_LE(loaded.clip->length(), 20.0);
    }
}

TEST_F(SoundResources, EverythingIsAudibleAndNeverClips) {
    for (const auto* group : {&s_effects, &s_music}) {
        for (const Loaded& loaded : *group) {
            SCOPED_TRACE(loaded.path);
            const int loudest = peak(*loaded.clip);
            // Full scale is 32767, so the peak must lie between about a quarter of it and just
            // under 98 percent.
            EXPECT_GT(loudest, 8000);
            EXPECT_LT(loudest, 32000);
        }
    }
}

// Loops (music, the level screen's bubbling, the engine hum) and one-shots alike start
// and end at silence, so neither a loop's join nor a cut-off end clicks.
TEST_F(SoundResources, ClipsStartAndEndNearSilence) {
    constexpr size_t kFirstSamples = 4;
    // About 2 percent of full scale, small enough for a jump to or from silence to pass unnoticed.
    constexpr int kNearSilence = 600;
    for (const auto* group : {&s_effects, &s_music}) {
        for (const Loaded& loaded : *group) {
            SCOPED_TRACE(loaded.path);
            EXPECT_LE(edgePeak(*loaded.clip, kFirstSamples, false), kNearSilence);
            EXPECT_LE(edgePeak(*loaded.clip, kFirstSamples, true), kNearSilence);
        }
    }
}

TEST_F(SoundResources, MusicTracksAreDistinct) {
    for (size_t a = 0; a < s_music.size(); ++a) {
        // Starting at a + 1 compares each pair once and no track with itself.
        for (size_t b = a + 1; b < s_music.size(); ++b) {
            EXPECT_NE(s_music[a].clip->samples(), s_music[b].clip->samples());
            EXPECT_NE(s_music[a].clip->length(), s_music[b].clip->length());
        }
    }
}

TEST_F(SoundResources, GeneratingAgainGivesTheSameSamples) {
    // A separate set of resources makes its own clips, so the comparison is not between a clip and
    // itself.
    engine::Resources again;
    content::registerSoundResources(again);
    for (const auto* group : {&s_effects, &s_music}) {
        for (const Loaded& loaded : *group) {
            SCOPED_TRACE(loaded.path);
            EXPECT_EQ(again.clip(loaded.path)->samples(), loaded.clip->samples());
        }
    }
}

} // namespace
