// A window's frame time: the time since its last step, capped, one ordinary frame first and
// again after a pause.
#include "engine/base/FrameTimer.h"

#include <gtest/gtest.h>

namespace {

using engine::FrameTimer;

TEST(FrameTimer, StepsByTheTimeSinceTheLastStepAtMostTheLongestFrame) {
    FrameTimer timer;
    EXPECT_FLOAT_EQ(timer.next(100.0), FrameTimer::kFrameTime);
    EXPECT_FLOAT_EQ(timer.next(100.02), 0.02f);
    EXPECT_FLOAT_EQ(timer.next(105.0), FrameTimer::kLongestFrame);
    timer.restart();
    EXPECT_FLOAT_EQ(timer.next(200.0), FrameTimer::kFrameTime);
    EXPECT_NEAR(timer.next(200.25), 0.25f, 1e-5f);
}

} // namespace
