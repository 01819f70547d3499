/*
 * Checks curve evaluation at the keys, between them and beyond them. Keys are given as time,
 * value, in tangent and out tangent, and each test compares a few sampled times with values worked
 * out by hand from the cubic Hermite form. Key order, shared times and the empty curve are covered
 * as well.
 */
#include "engine/core/AnimationCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using engine::AnimationCurve;
using engine::Keyframe;

namespace {

struct Sample {
    float time;
    float expected;
};

void expectSamples(const AnimationCurve& curve, std::initializer_list<Sample> samples) {
    for (const Sample& s : samples) {
        EXPECT_NEAR(curve.evaluate(s.time), s.expected, 1e-5f) << "at t=" << s.time;
    }
}

TEST(Curve, PassesThroughEveryKey) {
    // The tangents are steep on purpose of the check: at a key their weights are zero, so only the
    // value may show.
    const AnimationCurve curve{{0, 1, 0, 3}, {0.5f, -2, 7, -1}, {2, 4, 5, 0}};
    expectSamples(curve, {{0, 1}, {0.5f, -2}, {2, 4}});
}

TEST(Curve, HermiteBetweenKeys) {
    // Flat tangents: 3s² - 2s³.
    expectSamples(AnimationCurve::easeInOut(0, 0, 1, 1), {{0.25f, 0.15625f}, {0.5f, 0.5f}});
    // t = 2.5 is a quarter of the way from 2 to 4, where the ease reaches 0.15625: 10 * (1 -
    // 0.15625) = 8.4375.
    expectSamples(AnimationCurve::easeInOut(2, 10, 4, 0), {{3, 5}, {2.5f, 8.4375f}});
    expectSamples(AnimationCurve::linear(0, 0, 2, 4), {{0.5f, 1}, {1.5f, 3}});
    // Out tangent 2 over a span of 1 at s = 0.5: h10 = 0.125 -> +0.25.
    expectSamples(AnimationCurve{{0, 0, 0, 2}, {1, 0, 0, 0}}, {{0.5f, 0.25f}});
}

TEST(Curve, UsesLeftOutAndRightInTangentScaledByTheInterval) {
    // value(s) = span × (h10(s)·out + h11(s)·in) with both values 0; the tangents that
    // face away from the interval are large and must not matter.
    const AnimationCurve curve({{0, 0, 100, 1}, {2, 0, 1, -100}});
    // s = 0.25: h10 = 0.140625, h11 = -0.046875; span 2.
    expectSamples(curve, {{0.5f, 0.1875f}, {1, 0}});
}

TEST(Curve, ClampsOutsideTheKeys) {
    const AnimationCurve curve = AnimationCurve::linear(1, 2, 3, 6);
    // Carrying the slope of 2 on to t = -10 would give -20; the first key's value 2 is expected.
    expectSamples(curve, {{-10, 2}, {0.999f, 2}, {3.001f, 6}, {100, 6}});
}

TEST(Curve, SingleKeyIsConstantAndEmptyCurveIsZero) {
    expectSamples(AnimationCurve{{1, 0.7f, 5, 5}}, {{-1, 0.7f}, {1, 0.7f}, {9, 0.7f}});
    expectSamples(AnimationCurve::constant(0.3f), {{-1, 0.3f}, {2, 0.3f}});
    const AnimationCurve empty;
    EXPECT_EQ(empty.evaluate(0.5f), 0.0f);
    EXPECT_EQ(empty.length(), 0u);
    EXPECT_EQ(empty.duration(), 0.0f);
}

TEST(Curve, KeysAreKeptInTimeOrder) {
    AnimationCurve curve(std::vector<Keyframe>{{1, 10}, {0, 0}});
    curve.addKey({0.5f, 5});
    curve.addKey({2, 20});
    ASSERT_EQ(curve.length(), 4u);
    EXPECT_EQ(curve.keys()[1].time, 0.5f);
    EXPECT_EQ(curve.duration(), 2.0f);
    expectSamples(curve, {{0.5f, 5}, {1, 10}, {2, 20}});

    AnimationCurve added;
    added.addKey({1, 10, 0, 0});
    added.addKey({0, 0, 0, 0});
    EXPECT_EQ(added.keys().front().time, 0.0f);
    // Flat tangents put the midpoint halfway between the values 0 and 10, which holds only if the
    // late key was sorted to the front.
    EXPECT_FLOAT_EQ(added.evaluate(0.5f), 5);
}

TEST(Curve, KeysAtTheSameTimeJumpWithoutDividingByZero) {
    const AnimationCurve curve({{0, 0}, {1, 1}, {1, 5}, {2, 5}});
    // Two keys share t = 1, so their interval has length zero. Either value, 1 or 5, is accepted
    // there as long as it is finite.
    EXPECT_TRUE(std::isfinite(curve.evaluate(1)));
    expectSamples(curve, {{0.5f, 0.5f}, {1.5f, 5}});
}

} // namespace
