/*
 * Tests the bubbles that rise over the level map, both as a stream from the spawner and one at a
 * time. The fixture wraps the spawner's template so that each bubble made from it is counted,
 * while the bubbles still alive are looked up below their parent object. Tests of the stream open
 * and close the map and compare the two; tests of the motion place a single bubble by hand and
 * follow it step by step. Start values are random, so the checks use ranges or the bubble's own
 * fields instead of fixed numbers.
 */
#include "game/levels/C_LevelBubble.h"

#include "engine/base/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/world/World.h"
#include "game/levels/C_LevelBubbleItem.h"
#include "game/shell/C_Core.h"
#include "tests/game/levels/LevelMapScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using levels_test::LevelMapScene;
using testing_support::TestWorld;

namespace {

struct LevelBubbles : ::testing::Test {
    TestWorld t;
    // Has to stay below t, because members are built in the order of declaration and the scene is
    // built on that world.
    LevelMapScene scene{t};
    int spawned = 0;

    void SetUp() override {
        // Count every bubble made from the template.
        engine::Template inner = scene.bubble->mp_bubble;
        // Holds a copy of the first template; calling the member from inside would make the
        // function call itself. The written return type matters too, since without it the lambda
        // would return the object by value.
        scene.bubble->mp_bubble = [this, inner](engine::World& _world) -> engine::GameObject& {
            ++spawned;
            return inner(_world);
        };
    }

    // Finds just the bubbles below the map's parent object. Those from makeBubble() have no such
    // parent and are not counted.
    std::vector<C_LevelBubbleItem*> bubbles() const {
        std::vector<C_LevelBubbleItem*> found;
        scene.bubbleParent->getComponentsInChildren(found);
        return found;
    }

    // A lone bubble far below the top, so that it rises for a long time.
    C_LevelBubbleItem& makeBubble(float _x, float _y) {
        engine::GameObject& object = t->createObject("LoneBubble");
        object.transform().setLocalPosition({_x, _y, 0});
        auto& item = object.addComponent<C_LevelBubbleItem>();
        item.mh_trans = &object.transform();
        // This step lets the component start, so its random values are set before a test reads
        // them.
        t.step();
        return item;
    }
};

} // namespace

TEST_F(LevelBubbles, ThreeAppearAtOnceThenAboutThreePerPauseAcrossTheScreenWidth) {
    scene.f_OpenMap();
    EXPECT_EQ(spawned, 3);
    ASSERT_LT(C_Core::m_minX, 0.0f);
    const float seconds = 10.0f;
    t.stepSeconds(seconds);
    // Each of the three spawners pauses 0.89 to 1.44 s between two bubbles.
    EXPECT_GE(spawned, 3 * (1 + static_cast<int>(seconds / 1.44f)));
    // For ten seconds the limits are 3 * (1 + 6) = 21 and 3 * (1 + 12) = 39; the 1 is the bubble
    // each spawner makes at once.
    EXPECT_LE(spawned, 3 * (1 + static_cast<int>(std::ceil(seconds / 0.89f))));
    const std::vector<C_LevelBubbleItem*> rising = bubbles();
    ASSERT_FALSE(rising.empty());
    for (const C_LevelBubbleItem* bubble : rising) {
        EXPECT_GE(bubble->m_posStartX, C_Core::m_minX);
        EXPECT_LE(bubble->m_posStartX, -C_Core::m_minX);
        EXPECT_EQ(bubble->transform().position().z, -3.0f);
    }
}

TEST_F(LevelBubbles, ABubbleStartsWithRandomValuesInTheirRanges) {
    for (int i = 0; i < 20; ++i) {
        const C_LevelBubbleItem& b = makeBubble(0.1f, -50.0f);
        EXPECT_GE(b.m_movingX, 0.08f);
        EXPECT_LE(b.m_movingX, 0.233f);
        EXPECT_GE(b.m_speedUp, 0.13f);
        EXPECT_LE(b.m_speedUp, 0.34f);
        EXPECT_GE(b.m_scale, -0.377f);
        EXPECT_LE(b.m_scale, -0.21f);
        EXPECT_FLOAT_EQ(b.m_posStartX, 0.1f);
    }
}

TEST_F(LevelBubbles, BubblesRiseAndSwayInTheSamePhase) {
    C_LevelBubbleItem& a = makeBubble(-0.2f, -50.0f);
    C_LevelBubbleItem& b = makeBubble(0.3f, -50.0f);
    // Read after both bubbles exist, because making the second one steps the world and moves the
    // first.
    const float yA = a.transform().position().y;
    t.step(30);
    EXPECT_NEAR(a.transform().position().y - yA, a.m_speedUp * 30 / 60.0f, 1e-4f);
    // Both bubbles take the sine of the shared clock, so they swing together and differ only in
    // start position and width.
    const float phase = std::sin(engine::Clock::time());
    EXPECT_NEAR(a.transform().localPosition().x, -0.2f + phase * a.m_movingX, 1e-5f);
    EXPECT_NEAR(b.transform().localPosition().x, 0.3f + phase * b.m_movingX, 1e-5f);
}

TEST_F(LevelBubbles, TheWobbleAlternatesBetweenWideAndTall) {
    C_LevelBubbleItem& b = makeBubble(0.0f, -50.0f);
    // m_scale is negative, between -0.377 and -0.21, so the sign is turned to get a size.
    const float amplitude = -b.m_scale;
    const engine::Vec3 first = b.transform().localScale();
    EXPECT_LT(first.x, 1.0f) << "starts tall and narrow";
    EXPECT_GT(first.y, 1.0f);
    int turns = 0;
    bool growing = b.m_isScaleX;
    // The wobble may overshoot its end by one frame's change at most; the factor 1.01 below allows
    // for rounding.
    const float maxStep = 0.61f * b.m_speedUp / 60.0f;
    // One minute of frames. Even at the top speed of 0.34 the bubble climbs just 20.4 from -50, so
    // it cannot leave at the top during the loop.
    for (int frame = 0; frame < 60 * 60; ++frame) {
        t.step();
        const engine::Vec3 scale = b.transform().localScale();
        EXPECT_FLOAT_EQ(scale.x, 1 + b.m_scaleTemp);
        EXPECT_FLOAT_EQ(scale.y, 1 - b.m_scaleTemp);
        ASSERT_LE(std::abs(b.m_scaleTemp), amplitude + maxStep * 1.01f);
        if (b.m_isScaleX != growing) {
            // Turns only once the wobble has passed the far end.
            EXPECT_GT(std::abs(b.m_scaleTemp), amplitude);
            // growing still holds the direction before the turn: a growing leg has to end on the
            // positive side, a shrinking one on the negative.
            EXPECT_EQ(b.m_scaleTemp > 0, growing);
            growing = b.m_isScaleX;
            ++turns;
        }
    }
    EXPECT_GE(turns, 3);
}

TEST_F(LevelBubbles, ABubbleRemovesItselfAboveTheTop) {
    C_LevelBubbleItem& b = makeBubble(0.0f, 1.12f);
    // Time to climb the last 0.01, rounded up, plus one frame. At speed 0.13 that is 4.6 frames,
    // so 5 + 1 = 6.
    const int frames = static_cast<int>(std::ceil(0.01f / b.m_speedUp * 60)) + 1;
    t.step(frames);
    EXPECT_EQ(t->find("LoneBubble"), nullptr);
}

TEST_F(LevelBubbles, LeavingTheMapRemovesThemAllAndReturningStartsNewOnes) {
    scene.f_OpenMap();
    t.stepSeconds(4.0f);
    ASSERT_FALSE(bubbles().empty());
    scene.f_CloseMap();
    EXPECT_TRUE(bubbles().empty());
    EXPECT_FALSE(scene.bubble->gameObject().activeSelf());
    EXPECT_FALSE(scene.bubble->isSequenceRunning("PullBubbke"));
    const int before = spawned;
    // Longer than the longest pause of 1.44 s, so a spawner that had kept running would show up in
    // the count.
    t.stepSeconds(3.0f);
    EXPECT_EQ(spawned, before);

    scene.f_OpenMap();
    EXPECT_EQ(spawned, before + 3);
    EXPECT_EQ(bubbles().size(), 3u);
}
