#include "engine/core/AnimationCurve.h"

#include <gtest/gtest.h>

using engine::AnimationCurve;

namespace {

TEST(Curve, HitsItsKeysAndClampsOutsideThem) {
    const AnimationCurve c{{0, -1, 0, 0}, {0.5f, 0.2f, 3, 3}, {1, 1, 0, 0}};
    EXPECT_FLOAT_EQ(c.evaluate(0), -1);
    EXPECT_FLOAT_EQ(c.evaluate(0.5f), 0.2f);
    EXPECT_FLOAT_EQ(c.evaluate(1), 1);
    EXPECT_FLOAT_EQ(c.evaluate(-3), -1);
    EXPECT_FLOAT_EQ(c.evaluate(7), 1);
    EXPECT_FLOAT_EQ(c.duration(), 1);
}

TEST(Curve, HermiteBetweenKeys) {
    struct Case {
        AnimationCurve curve;
        float t;
        float expected;
    };
    const Case cases[] = {
        {AnimationCurve::linear(0, 0, 2, 4), 0.5f, 1.0f},
        {AnimationCurve::linear(0, 0, 2, 4), 1.5f, 3.0f},
        // Flat tangents: the smoothstep 3s^2 - 2s^3.
        {AnimationCurve::easeInOut(0, 0, 1, 1), 0.25f, 0.15625f},
        {AnimationCurve::easeInOut(0, 0, 1, 1), 0.5f, 0.5f},
        // Out tangent 2 over a span of 1 at s = 0.5: h10 = 0.125 -> +0.25.
        {AnimationCurve{{0, 0, 0, 2}, {1, 0, 0, 0}}, 0.5f, 0.25f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.curve.evaluate(c.t), c.expected, 1e-5f) << c.t;
    }
}

TEST(Curve, EmptyAndSingleKey) {
    EXPECT_FLOAT_EQ(AnimationCurve{}.evaluate(0.3f), 0);
    EXPECT_FLOAT_EQ(AnimationCurve::constant(0.7f).evaluate(12), 0.7f);
}

TEST(Curve, KeysAddedOutOfOrderAreSorted) {
    AnimationCurve c;
    c.addKey({1, 10, 0, 0});
    c.addKey({0, 0, 0, 0});
    EXPECT_FLOAT_EQ(c.keys().front().time, 0);
    EXPECT_FLOAT_EQ(c.evaluate(0.5f), 5);
}

} // namespace
