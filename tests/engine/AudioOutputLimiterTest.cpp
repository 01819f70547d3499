// The limiter on the mixed sound: quiet sound passes unchanged, a loud frame is turned
// down to the ceiling at once with its channels alike, and the gain comes back smoothly.
#include "engine/audio/OutputLimiter.h"

#include <gtest/gtest.h>

#include <array>

using engine::OutputLimiter;

namespace {

constexpr int kRate = 1000;

TEST(AudioOutputLimiter, QuietSoundPassesUnchanged) {
    OutputLimiter limiter(kRate);
    for (float value : {0.0f, 1000.0f, -20000.0f, OutputLimiter::kCeiling}) {
        std::array<float, 2> frame{value, -value / 2};
        limiter.process(frame.data(), 2);
        EXPECT_EQ(frame[0], value);
        EXPECT_EQ(frame[1], -value / 2);
    }
    EXPECT_EQ(limiter.gain(), 1.0f);
}

TEST(AudioOutputLimiter, ALoudFrameMeetsTheCeilingAndKeepsItsBalance) {
    OutputLimiter limiter(kRate);
    std::array<float, 2> frame{-60000.0f, 30000.0f};
    limiter.process(frame.data(), 2);
    EXPECT_FLOAT_EQ(frame[0], -OutputLimiter::kCeiling);
    EXPECT_FLOAT_EQ(frame[1], OutputLimiter::kCeiling / 2);
}

TEST(AudioOutputLimiter, TheGainComesBackOverTheReleaseWithoutPassingTheCeiling) {
    OutputLimiter limiter(kRate);
    float loud = 2 * OutputLimiter::kCeiling;
    limiter.process(&loud, 1);
    ASSERT_FLOAT_EQ(limiter.gain(), 0.5f);
    float previous = limiter.gain();
    const int releaseFrames = static_cast<int>(OutputLimiter::kReleaseSeconds * kRate);
    for (int i = 0; i < 5 * releaseFrames; ++i) {
        float quiet = 1.5f * OutputLimiter::kCeiling; // would pass the ceiling at gain 1
        limiter.process(&quiet, 1);
        EXPECT_LE(quiet, OutputLimiter::kCeiling);
        EXPECT_GE(limiter.gain(), previous);
        previous = limiter.gain();
    }
    EXPECT_NEAR(limiter.gain(), 1 / 1.5f, 0.01f);
    float silence = 0;
    for (int i = 0; i < 10 * releaseFrames; ++i) {
        limiter.process(&silence, 1);
    }
    EXPECT_NEAR(limiter.gain(), 1.0f, 1e-3f);
}

} // namespace
