// The pop-up frames: their growth and shrink with each frame's rate and slide, the
// dimming background, and background taps that only close a fully open frame.
#include "game/garage/C_Menu_Frames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/garage/C_Menu_BaseFrame.h"
#include "game/garage/C_Menu_Button.h"
#include "game/garage/C_Menu_ButtonSpeedAdd.h"
#include "game/garage/C_Menu_FrameCarBuy.h"
#include "game/garage/C_Menu_FrameSkiilTraining.h"
#include "game/garage/C_TEST.h"
#include "game/progress/C_db.h"
#include "tests/game/garage/GarageScene.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using But = C_Enums::ButtonMenu;
using Status = C_Enums::FrameStatus;
using garage_test::GarageScene;

// Opens the two garage frames and follows them frame by frame as they grow, stay open and shrink.
// The Show sequence scales a frame up, slides it along y and darkens the background; a background
// tap on an open frame starts Hide, which undoes this and finally switches the container off. A
// collider over the frame catches touches during both motions. The expected positions and darkness
// are worked out from the current scale, which relies on the linear curve used in the tests. One
// last test runs an empty frame without a garage.
const std::string kFrameSound = "Sound/Common/3_showFrame";

// The buy-car frame of car 1, the first locked car.
C_Menu_BaseFrame& openBuy(GarageScene& _g) {
    _g.stepCars(1);
    _g.press(*_g.buttons[But::buyCar]);
    // Returned without waiting, so the caller gets the frame while it is still growing.
    return *_g.buyFrame;
}

// The training frame of car 0's top speed.
C_Menu_BaseFrame& openTraining(GarageScene& _g) {
    _g.press(*_g.plus[0]);
    return *_g.trainingFrame;
}

struct MotionCase {
    const char* name;
    std::function<C_Menu_BaseFrame&(GarageScene&)> open;
    int framesToOpen; // at 60 frames per second
    float yOpen, yClosed;
    // The height is a straight line in the scale: the buy frame rises from -0.21 to 0.34, the
    // training frame drops from 0.69 to 0.35. The first letter of the case name picks the line, so
    // a renamed or added case must respect that.
    float yAt(float _v) const { return name[0] == 'b' ? 0.55f * _v - 0.21f : 0.69f - 0.34f * _v; }
};

class C_Menu_FramesMotion : public ::testing::TestWithParam<MotionCase> {};

TEST_P(C_Menu_FramesMotion, GrowsAtItsRateAlongItsRowAndShrinksBackOut) {
    GarageScene g;
    g.start();
    C_Menu_BaseFrame& frame = GetParam().open(g);
    engine::Transform& trans = *frame.mh_trans;
    ASSERT_TRUE(frame.isSequenceRunning("Show"));
    EXPECT_TRUE(frame.mh_boxCollider_block->enabled());
    EXPECT_TRUE(g.frames->gameObject().activeSelf());

    int frames = 0;
    // The limit of 200 frames turns a frame that never opens into a failed check, not an endless
    // loop.
    while (frame.m_status != Status::open && frames < 200) {
        const float v = trans.localScale().x; // the test curve gives v = step
        EXPECT_NEAR(trans.localPosition().y, GetParam().yAt(v), 1e-5f);
        if (v < 1.0f) { // the step may pass 1 in the last frame, before the exact end
            EXPECT_NEAR(g.fon->color().a, 0.8f * v, 1e-5f);
        }
        g.t.step();
        ++frames;
    }
    // The frame was already growing for the press's last frames.
    EXPECT_NEAR(frames, GetParam().framesToOpen - 5, 6);
    // The end values are exact, although the last step before them may have passed 1.
    EXPECT_EQ(trans.localScale(), (engine::Vec3{1, 1, 1}));
    EXPECT_FLOAT_EQ(trans.localPosition().y, GetParam().yOpen);
    EXPECT_FALSE(frame.mh_boxCollider_block->enabled());

    g.clearSounds();
    g.tapBackground();
    // The status changes as soon as the shrink starts, and the block comes back to keep touches
    // off the moving frame.
    EXPECT_EQ(frame.m_status, Status::closed);
    EXPECT_TRUE(frame.mh_boxCollider_block->enabled());
    EXPECT_EQ(g.oneShots(), std::vector<std::string>{kFrameSound});
    g.waitFrame();

    EXPECT_EQ(trans.localScale(), (engine::Vec3{0, 0, 1}));
    EXPECT_FLOAT_EQ(trans.localPosition().y, GetParam().yClosed);
    EXPECT_FALSE(frame.mh_boxCollider_block->enabled());
    EXPECT_FALSE(frame.gameObject().activeSelf());
    EXPECT_FALSE(g.frames->gameObject().activeSelf());
    // Asked for in the hierarchy, because the background disappears with its container.
    EXPECT_FALSE(g.fon->gameObject().activeInHierarchy());
}

// At 60 frames per second the buy frame takes 1 second to open and the training frame 0.7 seconds.
INSTANTIATE_TEST_SUITE_P(Frames, C_Menu_FramesMotion,
                         ::testing::Values(MotionCase{"buyCar", openBuy, 60, 0.34f, -0.21f},
                                           MotionCase{"training", openTraining, 42, 0.35f, 0.69f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(C_Menu_Frames, TheBackgroundDarkensFromClearTo80Percent) {
    GarageScene g;
    g.start();
    g.stepCars(1);
    // A tap does not wait for the press delay to run out, so the loop below can stop at the first
    // frame of Show, when the background is still almost clear.
    g.tap(*g.buttons[But::buyCar]);
    while (!g.buyFrame->isSequenceRunning("Show")) {
        g.t.step();
    }
    std::vector<float> alphas{g.fon->color().a};
    while (g.buyFrame->m_status != Status::open && alphas.size() < 200) {
        g.t.step();
        alphas.push_back(g.fon->color().a);
    }

    // At most one frame's share of the darkening may have happened: 0.8 / 60 is about 0.013.
    EXPECT_LE(alphas.front(), 0.8f / 60.0f + 1e-6f);
    EXPECT_GT(alphas.size(), 55u);
    // The last sample is left out, since the step before it may already have passed full growth
    // and the exact end value need not be higher.
    for (size_t i = 1; i + 1 < alphas.size(); ++i) {
        EXPECT_GT(alphas[i], alphas[i - 1]);
    }
    EXPECT_FLOAT_EQ(alphas.back(), 0.8f);
}

TEST(C_Menu_Frames, ABackgroundTapWhileTheFrameGrowsDoesNothingOnceOpenItCloses) {
    GarageScene g;
    g.start();
    openBuy(g);
    ASSERT_NE(g.buyFrame->m_status, Status::open);

    g.tapBackground();
    EXPECT_TRUE(g.buyFrame->isSequenceRunning("Show"));
    EXPECT_FALSE(g.buyFrame->isSequenceRunning("Hide"));
    EXPECT_EQ(C_Menu_Frames::f_GetFrameActive(), g.buyFrame);
    g.waitFrame();
    ASSERT_EQ(g.buyFrame->m_status, Status::open);

    g.tapBackground();
    EXPECT_TRUE(g.buyFrame->isSequenceRunning("Hide"));
    // A background tap clears the active frame when Hide starts, unlike a purchase, after which
    // the closed frame is still remembered.
    EXPECT_EQ(C_Menu_Frames::f_GetFrameActive(), nullptr);
    g.tapBackground(); // while it shrinks
    g.waitFrame();
    EXPECT_FALSE(g.frames->gameObject().activeSelf());
    g.tapBackground(); // after it closed: the background is gone with the container
    EXPECT_FALSE(g.frames->gameObject().activeSelf());
}

TEST(C_Menu_Frames, TouchesOnAMovingFrameHitItsBlockAndDoNothing) {
    GarageScene g;
    // Enough to pay for one training step, so an unchanged count means that the tap did not get
    // through.
    g.t->store().setInt("red", 5);
    g.start();
    openTraining(g);
    g.t.stepSeconds(0.4f); // half grown; the action button lies under the block
    const int red = C_db::f_GetCristalCount(C_Enums::CristalColor::red);

    g.tap(*g.trainingAction);
    // A button that takes a press shrinks at once, so full size shows that the touch never reached
    // it.
    EXPECT_EQ(g.trainingAction->transform().localScale(), (engine::Vec3{1, 1, 1}));
    g.finishPress();

    EXPECT_EQ(C_db::f_GetCristalCount(C_Enums::CristalColor::red), red);
}

TEST(C_Menu_Frames, TheEmptyFrameDoesNothing) {
    testing_support::TestWorld t;
    auto& frame = t->createObject("test").addComponent<C_TEST>();
    frame.f_Init();
    frame.startSequence("Show", frame.Show());
    // A sequence counts as running from the moment it starts, even with nothing to do; one step
    // later it has ended and the status is still closed.
    EXPECT_TRUE(frame.isSequenceRunning("Show"));
    t.step();
    EXPECT_FALSE(frame.isSequenceRunning("Show"));
    EXPECT_EQ(frame.m_status, Status::closed);
}

} // namespace
