/*
 * Checks the front end that runs a world without a window: it steps by a fixed frame time until a
 * frame limit is reached, when run returns true, or until the game quits, when it returns false.
 * Constructing it also gives the world's audio a mixer that records what is played.
 */
#include "engine/backends/headless/HeadlessFrontEnd.h"
#include "engine/app/Application.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Clock.h"
#include "engine/core/Component.h"
#include "engine/world/World.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using engine::headless::HeadlessFrontEnd;
using testing_support::TestWorld;

// Asks the game to quit in its n-th frame.
class QuitAt : public engine::Component {
public:
    long frame = 0;
    void update() override {
        if (world().frame() == frame) {
            world().application().quit();
        }
    }
};

TEST(HeadlessFrontEndTest, StepsTheFixedFrameTimeAndCountsTheFrames) {
    TestWorld t;
    HeadlessFrontEnd frontEnd(t.world(), 0.25f);
    EXPECT_TRUE(frontEnd.run(8));
    EXPECT_EQ(frontEnd.frames(), 8);
    EXPECT_EQ(t->frame(), 8);
    // 8 frames of 0.25 s make 2 s of game time.
    EXPECT_NEAR(engine::Clock::timeExact(), 2.0, 1e-9);
}

TEST(HeadlessFrontEndTest, StopsInTheFrameTheGameQuits) {
    TestWorld t;
    HeadlessFrontEnd frontEnd(t.world());
    // The world's counter already reads 5 during the fifth step, so the frame that quits is
    // counted as well.
    t->createObject("Quit").addComponent<QuitAt>().frame = 5;
    EXPECT_FALSE(frontEnd.run(100));
    EXPECT_EQ(frontEnd.frames(), 5);
    EXPECT_TRUE(frontEnd.ended());
    EXPECT_FALSE(frontEnd.run(100)); // nothing more after the end
    EXPECT_EQ(frontEnd.frames(), 5);
}

TEST(HeadlessFrontEndTest, DefaultLimitIsTenMinutesOfGameTime) {
    // Ten minutes are 600 s, at 60 frames a second.
    EXPECT_EQ(HeadlessFrontEnd::defaultFrameLimit(), 36000);
}

TEST(HeadlessFrontEndTest, InstallsTheRecordingMixer) {
    engine::World world;
    EXPECT_TRUE(world.audio().events().empty());
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = "beep";
    auto& source = world.createObject("Speaker").addComponent<engine::AudioSource>();
    source.setClip(clip);
    source.play(); // a world without a backend records nothing
    EXPECT_TRUE(world.audio().events().empty());

    HeadlessFrontEnd frontEnd(world);
    source.play();
    // One event, not two: the play before the front end existed is not recorded afterwards. The
    // mixer and the world's audio both report it.
    ASSERT_EQ(world.audio().events().size(), 1u);
    EXPECT_EQ(frontEnd.mixer().events()->size(), 1u);
    EXPECT_EQ(world.audio().events()[0].clip, "beep");
    world.audio().clearEvents();
    EXPECT_TRUE(world.audio().events().empty());
}

} // namespace
