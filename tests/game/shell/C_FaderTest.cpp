/*
 * A C_Fader raises the alpha of a sprite until the view is dark, sends a message naming the next
 * screen, then lowers the alpha again and switches its own object off. The tests step a TestWorld
 * frame by frame and read the sprite's alpha, while a Receiver on the root object notes each
 * switch with its frame and alpha. The ramp runs at 1.21 per second, which fixes the frame numbers
 * expected below.
 */
#include "game/shell/C_Fader.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/shell/A_Scena.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <vector>

using testing_support::TestWorld;

namespace {

struct Screen : A_Scena {
    void f_Init() override {}
    void f_Reset() override {}
};

// Stands in for the root: records every switch it is told to make, with the frame.
struct Receiver : engine::Component {
    struct Call {
        A_Scena* next;
        long frame;
        float alpha;
    };
    // Has to be set before the first switch arrives, since onMessage reads its colour without a
    // check; SetUp does this.
    engine::SpriteRenderer* sprite = nullptr;
    std::vector<Call> calls;
    bool onMessage(std::string_view name, const std::any& argument) override {
        if (name != "OnChangeScena") {
            return false;
        }
        // any_cast throws unless the argument holds exactly an A_Scena*, so a pointer sent as the
        // derived Screen* would not match.
        calls.push_back({std::any_cast<A_Scena*>(argument), world().frame(), sprite->color().a});
        return true;
    }
};

struct Fader : ::testing::Test {
    // Declared first because the members below are created in this world, and members are
    // initialised in declaration order.
    TestWorld t;
    engine::GameObject& root = t->createObject("root");
    Receiver& receiver = root.addComponent<Receiver>();
    engine::GameObject& faderObject = t->createObject("fader");
    engine::SpriteRenderer& sprite = faderObject.addComponent<engine::SpriteRenderer>();
    C_Fader& fader = faderObject.addComponent<C_Fader>();
    Screen& first = t->createObject("first").addComponent<Screen>();
    Screen& second = t->createObject("second").addComponent<Screen>();

    void SetUp() override {
        receiver.sprite = &sprite;
        sprite.setColor({0.1f, 0.2f, 0.3f, 0.5f});
        fader.m_spRen = &sprite;
        // The fader begins idle, so f_Start itself has to switch the object on.
        faderObject.setActive(false);
    }
    float alpha() const { return sprite.color().a; }
    // Steps until the fader is idle again; the number of frames it took. The fader stays
    // on while the view is still a little dark.
    int stepUntilIdle() {
        int frames = 0;
        // The bound of 1000 frames ends the loop if the fader never switches itself off; the alpha
        // check after it would then normally fail.
        while (faderObject.activeSelf() && frames < 1000) {
            EXPECT_GT(alpha(), 0.0f);
            t.step();
            ++frames;
        }
        EXPECT_LE(alpha(), 0.0f);
        return frames;
    }
};

// About 0.02017 for each frame: 49 frames give 0.988 and 50 give 1.008, so darkness is reached in
// frame 50.
constexpr float kPerFrame = 1.21f / 60.0f;

} // namespace

TEST_F(Fader, SwitchesInTheFrameTheViewIsDarkThenBrightensAndSwitchesOff) {
    fader.f_Start(&root, "OnChangeScena", &first);
    EXPECT_TRUE(faderObject.activeSelf());
    EXPECT_FLOAT_EQ(alpha(), 0.0f);
    t.step();
    EXPECT_NEAR(alpha(), kPerFrame, 1e-5f);
    EXPECT_EQ(sprite.color().r, 0.1f); // only the alpha is driven
    EXPECT_EQ(sprite.color().b, 0.3f);

    t.step(48);
    EXPECT_TRUE(receiver.calls.empty()); // 49 frames: 0.988, not yet dark
    t.step();
    ASSERT_EQ(receiver.calls.size(), 1u);
    EXPECT_EQ(receiver.calls[0].next, &first);
    EXPECT_EQ(receiver.calls[0].frame, 50);
    // The message goes out with the alpha still at about 1.008, past one and not cut back.
    EXPECT_GT(receiver.calls[0].alpha, 1.0f);

    t.step();
    EXPECT_LT(alpha(), 1.0f);
    // The step before this took the alpha from 1.008 to 0.988, which needs about 49 more frames to
    // reach zero. The tolerance of one absorbs float rounding.
    EXPECT_NEAR(stepUntilIdle(), 49, 1); // about 0.83 s back to transparent
    EXPECT_EQ(receiver.calls.size(), 1u);
}

TEST_F(Fader, FrameLongEnoughToJumpPastOneStillSwitchesInThatFrame) {
    fader.f_Start(&root, "OnChangeScena", &first);
    // One frame of 0.9 s adds 0.9 * 1.21 = 1.089 at once.
    t.step(1, 0.9f);
    ASSERT_EQ(receiver.calls.size(), 1u);
    EXPECT_EQ(receiver.calls[0].frame, 1);
    EXPECT_NEAR(alpha(), 1.089f, 1e-4f);
}

TEST_F(Fader, SecondRequestBeforeDarkRestartsAndOnlyTheSecondScreenComes) {
    fader.f_Start(&root, "OnChangeScena", &first);
    t.step(30);
    // Thirty frames have brought the alpha to about 0.6. The restart drops it to zero, so a full
    // 50 frames are needed again and the first screen is never sent.
    fader.f_Start(&root, "OnChangeScena", &second);
    EXPECT_FLOAT_EQ(alpha(), 0.0f);
    t.step(49);
    EXPECT_TRUE(receiver.calls.empty());
    t.step();
    ASSERT_EQ(receiver.calls.size(), 1u);
    EXPECT_EQ(receiver.calls[0].next, &second);
    stepUntilIdle();
    EXPECT_EQ(receiver.calls.size(), 1u);
}

TEST_F(Fader, RequestWhileBrighteningMakesANewCompleteSwitch) {
    fader.f_Start(&root, "OnChangeScena", &first);
    // Fifty frames to dark and ten of brightening, so the next request interrupts the way back.
    t.step(60);
    ASSERT_EQ(receiver.calls.size(), 1u);
    fader.f_Start(&root, "OnChangeScena", &second);
    EXPECT_FLOAT_EQ(alpha(), 0.0f);
    t.step(50);
    ASSERT_EQ(receiver.calls.size(), 2u);
    EXPECT_EQ(receiver.calls[1].next, &second);
    // 60 frames before the second request plus 50 for a whole new ramp.
    EXPECT_EQ(receiver.calls[1].frame, 110);
}

TEST_F(Fader, SpeedFactorScalesTheRampAndIsRestoredForANewProcess) {
    // Doubles the step to about 0.0403 a frame, so 25 frames give 1.008 where 24 would give 0.968.
    // The factor is static and would carry over to other faders until a new world restores it.
    C_Fader::m_speedAdd = 2.0f;
    fader.f_Start(&root, "OnChangeScena", &first);
    t.step(25);
    EXPECT_EQ(receiver.calls.size(), 1u);
    TestWorld fresh;
    EXPECT_EQ(C_Fader::m_speedAdd, 1.0f);
}

TEST_F(Fader, MessageWithoutReceiverIsReportedInTheLog) {
    // The target is the fader's own object, while the Receiver sits on the root, so nothing
    // accepts the message.
    fader.f_Start(&faderObject, "OnChangeScena", &first);
    t.step(1, 1.0f);
    EXPECT_TRUE(engine::Log::contains("OnChangeScena", engine::LogLevel::Error));
}
