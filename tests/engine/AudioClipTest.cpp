// A clip made on demand may be made ahead a part at a time: each prepare() does one part,
// the samples come once the parts are done, and reading the samples first does every part
// left, so the samples are the same however the work was spread.
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using engine::AudioClip;
using Samples = std::vector<int16_t>;

// A clip whose render takes three parts, each adding a sample; it counts what ran.
struct ThreeParts {
    AudioClip clip;
    Samples made;
    int steps = 0;
    int renders = 0;

    ThreeParts() {
        clip.sampleRate = 1000;
        clip.setRender(
            3,
            [this] {
                ++renders;
                return made;
            },
            [this] {
                if (made.size() == 3) {
                    return false;
                }
                ++steps;
                made.push_back(static_cast<int16_t>(100 * (made.size() + 1)));
                return made.size() < 3;
            });
    }
};

TEST(AudioClip, PrepareDoesOnePartACallUntilTheSamplesAreMade) {
    ThreeParts lazy;
    EXPECT_FALSE(lazy.clip.prepare());
    EXPECT_EQ(lazy.steps, 1);
    EXPECT_FALSE(lazy.clip.prepare());
    EXPECT_EQ(lazy.renders, 0);
    EXPECT_TRUE(lazy.clip.prepare()) << "the last part, then the render";
    EXPECT_EQ(lazy.steps, 3);
    EXPECT_EQ(lazy.renders, 1);
    EXPECT_TRUE(lazy.clip.prepare());
    EXPECT_EQ(lazy.clip.samples(), (Samples{100, 200, 300}));
    EXPECT_EQ(lazy.renders, 1);
}

// However many parts were made ahead, the first read makes the rest, once.
TEST(AudioClip, ReadingTheSamplesMakesThePartsLeft) {
    for (int ahead = 0; ahead <= 3; ++ahead) {
        ThreeParts lazy;
        for (int i = 0; i < ahead; ++i) {
            lazy.clip.prepare();
        }
        EXPECT_EQ(lazy.clip.samples(), (Samples{100, 200, 300})) << ahead << " made ahead";
        EXPECT_EQ(lazy.clip.samples().size(), lazy.clip.frameCount());
        EXPECT_EQ(lazy.steps, 3) << ahead << " made ahead";
        EXPECT_EQ(lazy.renders, 1) << ahead << " made ahead";
    }
}

TEST(AudioClip, AClipWithItsSamplesOrARenderInOnePieceIsPreparedAtOnce) {
    AudioClip plain;
    plain.setSamples({1, 2});
    EXPECT_TRUE(plain.prepare());
    AudioClip whole;
    int renders = 0;
    whole.setRender(2, [&renders] {
        ++renders;
        return Samples{5};
    });
    EXPECT_TRUE(whole.prepare());
    EXPECT_EQ(renders, 1);
    EXPECT_EQ(whole.samples(), (Samples{5, 0})) << "fitted to the clip's length";
}

} // namespace
