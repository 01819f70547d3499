// A held game time (the game's pause): the frames go on with input and per-frame
// handlers, but frame time is 0, game time stands still, no timed sequence goes on, and a
// held sound system hands the mixer nothing while its voices keep their places.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Mixer.h"
#include "engine/base/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/world/World.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <vector>

using testing_support::TestWorld;

namespace {

// Two tests step a small world by hand, hold it for 600 frames and then release it. The first
// holds the world's time and watches a component with one finite wait and one endless per-frame
// sequence. The second holds only the audio system and watches what reaches a recording mixer.
// Both note values just before the hold and compare against them afterwards, so hold, long step,
// check and release must stay in that order.
constexpr float kFrame = 1.0f / 60.0f;
// A count of frames, not seconds: 600 steps of 1/60 s.
constexpr int kTenSeconds = 600;

struct Counter : engine::Component {
    int updates = 0;
    // Starts at -1 so that a delta of 0 can only come from an update that ran.
    float lastDelta = -1;
    int waited = 0;
    int frames = 0;
    void update() override {
        ++updates;
        lastDelta = engine::Clock::deltaTime();
    }
    engine::Sequence Wait(float seconds) {
        co_await engine::WaitSeconds{seconds};
        ++waited;
    }
    engine::Sequence EveryFrame() {
        while (true) {
            ++frames;
            co_await engine::NextFrame{};
        }
    }
};

// Keeps how many voices each frame handed over.
struct CountingMixer : engine::Mixer {
    // The test owns this list and the mixer only refers to it, so the counts stay readable after
    // the mixer has moved into the audio system.
    std::vector<size_t>& presented;
    explicit CountingMixer(std::vector<size_t>& _presented) : presented(_presented) {}
    void onEvent(const engine::AudioEvent&) override {}
    void present(std::span<const engine::AudioVoice> voices) override {
        presented.push_back(voices.size());
    }
};

TEST(WorldTimeHold, FramesRunButGameTimeAndSequencesStandStill) {
    TestWorld t;
    Counter& counter = t->createObject("counter").addComponent<Counter>();
    counter.startSequence("wait", counter.Wait(1.0f));
    counter.startSequence("frames", counter.EveryFrame());
    t.step(30); // half of the wait
    const double time = engine::Clock::timeExact();
    const int frames = counter.frames;
    const int updates = counter.updates;

    t->setTimeHeld(true);
    EXPECT_TRUE(t->timeHeld());
    t.step(kTenSeconds);
    EXPECT_EQ(engine::Clock::timeExact(), time);
    EXPECT_EQ(engine::Clock::deltaTime(), 0.0f);
    EXPECT_EQ(counter.lastDelta, 0.0f);
    EXPECT_FLOAT_EQ(engine::Clock::realDeltaTime(), kFrame);
    EXPECT_EQ(counter.updates, updates + kTenSeconds) << "handlers still run";
    EXPECT_EQ(counter.frames, frames) << "no sequence goes on";
    EXPECT_EQ(counter.waited, 0);

    t->setTimeHeld(false);
    // 30 frames before the hold and 29 now make 59/60 s, just short of the wait; two more reach
    // 61/60 s, with a frame to spare for rounding.
    t.step(29);
    EXPECT_EQ(counter.waited, 0) << "the wait keeps what was left of it";
    t.step(2);
    EXPECT_EQ(counter.waited, 1);
    // 29 + 2 released frames, one pass each; the 600 held ones add none.
    EXPECT_EQ(counter.frames, frames + 31);
}

TEST(WorldTimeHold, HeldSoundHandsTheMixerNothingAndGoesOnFromItsPlace) {
    TestWorld t;
    std::vector<size_t> presented;
    t->audio().setMixer(std::make_unique<CountingMixer>(presented));
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = "tone";
    clip->sampleRate = 1000;
    clip->setSamples(std::vector<int16_t>(2000, 100)); // 2 s
    auto& source = t->createObject("au_music").addComponent<engine::AudioSource>();
    source.setClip(clip);
    source.setLoop(true);
    source.play();
    t.step(30);
    ASSERT_EQ(t->audio().voices().size(), 1u);
    const double position = t->audio().voices().front().position;

    t->audio().setHeld(true);
    presented.clear();
    t.step(kTenSeconds);
    // The mixer is still called once per held frame, but with zero voices.
    EXPECT_EQ(presented, std::vector<size_t>(kTenSeconds, 0u));
    ASSERT_EQ(t->audio().voices().size(), 1u);
    EXPECT_EQ(t->audio().voices().front().position, position);

    t->audio().setHeld(false);
    presented.clear();
    t.step(1);
    EXPECT_EQ(presented, std::vector<size_t>{1u});
    EXPECT_NEAR(t->audio().voices().front().position, position + kFrame, 1e-6);
}

} // namespace
