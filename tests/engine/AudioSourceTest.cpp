/*
 * Checks how an AudioSource turns play, stop, volume and mute calls into voices and recorded
 * events. The fixture holds one object with one source; a test gives it a clip, calls it, advances
 * the world in steps of 1/60 second and then reads the audio system's voices and event log. Voices
 * show what sounds now and the log shows starts and stops, so a clip that runs out leaves the
 * voices without adding an event. The last two tests swap in another mixer and fill a log past its
 * capacity.
 */
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Mixer.h"
#include "engine/core/GameObject.h"
#include "engine/world/World.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <span>
#include <string>
#include <vector>

using engine::AudioClip;
using engine::AudioEvent;
using engine::AudioEventKind;
using engine::AudioSource;
using engine::AudioVoice;
using engine::Log;
using engine::LogLevel;
using testing_support::TestWorld;

namespace {

// At 1000 samples a second the sample count is the length in milliseconds: 0.5 s gives 500
// samples.
std::shared_ptr<const AudioClip> makeClip(const char* name, double seconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->sampleRate = 1000;
    clip->setSamples(std::vector<int16_t>(static_cast<size_t>(seconds * 1000), 100));
    return clip;
}

// Members are built in declaration order: the world, the object in it, then the source on the
// object. The world has to stay first because the others are made from it.
struct AudioFixture : ::testing::Test {
    TestWorld t;
    engine::GameObject& object = t->createObject("au_sound");
    AudioSource& source = object.addComponent<AudioSource>();
    std::shared_ptr<const AudioClip> halfSecond = makeClip("half", 0.5);
    std::shared_ptr<const AudioClip> tenth = makeClip("tenth", 0.1);

    const engine::AudioEventLog& events() { return t->audio().events(); }
    size_t oneShotCount() {
        const auto& voices = t->audio().voices();
        return static_cast<size_t>(
            std::count_if(voices.begin(), voices.end(), [](const auto& v) { return v.oneShot; }));
    }
    // The fixture has a single source, so the voice that is not a one-shot is its main clip. The
    // pointer leads into the audio system's list; fetch it again after anything that can change
    // the voices.
    const AudioVoice* mainVoice() {
        for (const AudioVoice& v : t->audio().voices()) {
            if (!v.oneShot) {
                return &v;
            }
        }
        return nullptr;
    }
};

TEST_F(AudioFixture, PlayRecordsTheStartAndPlaysForTheClipLength) {
    t.step(6); // game time 0.1
    source.setClip(halfSecond);
    source.setVolume(0.8f);
    source.play();

    ASSERT_EQ(events().size(), 1u);
    EXPECT_NEAR(events()[0].time, 0.1, 1e-6);
    EXPECT_EQ(events()[0].source, "au_sound");
    EXPECT_EQ(events()[0].clip, "half");
    EXPECT_EQ(events()[0].kind, AudioEventKind::Play);
    EXPECT_FLOAT_EQ(events()[0].volume, 0.8f);
    EXPECT_TRUE(source.isPlaying());

    t.step(29); // 0.483 s after the start
    EXPECT_TRUE(source.isPlaying());
    // The checks at 29 and 31 steps avoid step 30, which falls exactly on the clip's 0.5 s, where
    // rounding could decide the result.
    t.step(2);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(events().size(), 1u); // running out is no stop
}

// A clip made on demand plays for its length without ever being rendered when nothing
// mixes it out loud.
TEST_F(AudioFixture, ClipMadeOnDemandPlaysItsLengthUnrendered) {
    auto lazy = std::make_shared<AudioClip>();
    lazy->sampleRate = 1000;
    bool rendered = false;
    // 200 samples at 1000 a second declare a length of 0.2 s, or 12 steps, before any sample
    // exists. The flag shows whether the samples were ever asked for.
    lazy->setRender(200, [&rendered] {
        rendered = true;
        return std::vector<int16_t>(200, 1);
    });
    source.setClip(lazy);
    source.play();
    t.step(11);
    EXPECT_TRUE(source.isPlaying());
    t.step(2);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_FALSE(rendered);
}

TEST_F(AudioFixture, LoopingClipKeepsPlayingAndWraps) {
    source.setClip(tenth);
    source.setLoop(true);
    source.play();
    // 100 steps are 1.667 s, more than sixteen passes of the 0.1 s clip, so the position must wrap
    // to stay below its length.
    t.step(100);
    EXPECT_TRUE(source.isPlaying());
    ASSERT_NE(mainVoice(), nullptr);
    EXPECT_LT(mainVoice()->position, tenth->length());
    source.setLoop(false);
    // Seven steps are 0.117 s, longer than a whole pass, so the clip runs out wherever it was when
    // looping ended.
    t.step(7);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioFixture, StopEndsTheMainClipOnceAndPlayRestartsIt) {
    source.setClip(halfSecond);
    source.play();
    t.step(10);
    // Playing again starts the main clip over without adding a voice. No Stop is recorded for the
    // cut, as the list of kinds below shows.
    source.play();
    ASSERT_NE(mainVoice(), nullptr);
    EXPECT_EQ(mainVoice()->position, 0.0);
    EXPECT_EQ(t->audio().voices().size(), 1u);

    source.stop();
    source.stop();
    EXPECT_FALSE(source.isPlaying());
    std::vector<AudioEventKind> kinds;
    for (const AudioEvent& e : events()) {
        kinds.push_back(e.kind);
    }
    EXPECT_EQ(kinds,
              (std::vector{AudioEventKind::Play, AudioEventKind::Play, AudioEventKind::Stop}));
}

TEST_F(AudioFixture, OneShotsOverlapEachOtherAndTheMainClip) {
    source.setVolume(0.5f);
    source.setClip(halfSecond);
    source.play();
    source.playOneShot(tenth);
    t.step(3);
    source.playOneShot(tenth, 0.5f);
    EXPECT_EQ(oneShotCount(), 2u);
    // A one-shot is recorded at the source's volume times its own: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(events().back().volume, 0.25f);
    EXPECT_EQ(events().back().kind, AudioEventKind::OneShot);

    // Neither a new clip nor stop() cuts the one-shots; they end with their own length.
    source.setClip(tenth);
    // The new clip has already ended the main voice, so the stop() below has no main clip to end
    // and must still leave the one-shots alone.
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(events().back().kind, AudioEventKind::Stop);
    source.stop();
    EXPECT_EQ(oneShotCount(), 2u);
    t.step(4); // the first one-shot is 0.117 s old
    EXPECT_EQ(oneShotCount(), 1u);
    t.step(3);
    EXPECT_EQ(oneShotCount(), 0u);
}

TEST_F(AudioFixture, VolumeChangesReachTheVoicesInTheNextMix) {
    source.setClip(halfSecond);
    source.play();
    source.playOneShot(halfSecond, 0.5f);
    t.step();
    // A one-shot keeps its own factor while it plays, so the new volume gives 0.4 * 0.5 = 0.2 for
    // it and 0.4 for the main clip.
    source.setVolume(0.4f);
    t.step();
    for (const AudioVoice& v : t->audio().voices()) {
        EXPECT_FLOAT_EQ(v.volume, v.oneShot ? 0.2f : 0.4f);
    }
    source.setVolume(3);
    EXPECT_EQ(source.volume(), 1.0f);
    source.setVolume(-1);
    EXPECT_EQ(source.volume(), 0.0f);
}

// Muting silences what plays without stopping it: the clips keep their time and are heard
// from where they are when the source is unmuted.
TEST_F(AudioFixture, AMutedSourcePlaysOnInSilence) {
    source.setVolume(0.5f);
    source.setClip(halfSecond);
    source.play();
    source.setMute(true);
    source.playOneShot(tenth);
    EXPECT_FLOAT_EQ(events().back().volume, 0.0f) << "the one-shot is heard at nothing";
    t.step();
    ASSERT_EQ(t->audio().voices().size(), 2u);
    for (const AudioVoice& v : t->audio().voices()) {
        EXPECT_EQ(v.volume, 0.0f);
    }
    EXPECT_TRUE(source.isPlaying());
    for (int i = 0; i < 3; ++i) {
        t.step();
    }
    source.setMute(false);
    t.step();
    ASSERT_NE(mainVoice(), nullptr);
    EXPECT_FLOAT_EQ(mainVoice()->volume, 0.5f);
    // One step, three more and one after unmuting make five, hence 5 / 60 s.
    EXPECT_NEAR(mainVoice()->position, 5.0 / 60.0, 1e-6) << "it went on while muted";
}

TEST_F(AudioFixture, DeactivatedSourceFallsSilentAndIgnoresPlay) {
    source.setClip(halfSecond);
    source.play();
    source.playOneShot(halfSecond);
    object.setActive(false);
    t.step();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(t->audio().voices().empty());
    EXPECT_EQ(events().back().kind, AudioEventKind::Stop);

    // Counted after the Stop, so a refused call shows as no growth.
    const size_t recorded = events().size();
    source.play();
    source.playOneShot(tenth);
    EXPECT_EQ(events().size(), recorded);
    EXPECT_TRUE(Log::contains("au_sound cannot play", LogLevel::Warning));

    object.setActive(true);
    t.step();
    EXPECT_FALSE(source.isPlaying()); // nothing resumes by itself
}

TEST_F(AudioFixture, DestroyedSourceLeavesNoVoice) {
    source.setClip(halfSecond);
    source.play();
    t->destroy(object);
    // Two steps are far less than 0.5 s, and running out records no Stop, so both checks depend on
    // the destruction.
    t.step(2);
    EXPECT_TRUE(t->audio().voices().empty());
    EXPECT_EQ(events().back().kind, AudioEventKind::Stop);
}

TEST_F(AudioFixture, PlayingWithoutAClipDoesNothing) {
    source.play();
    // A null clip counts as nothing to play: it gives no warning, unlike a call on an inactive
    // object.
    source.playOneShot(nullptr);
    t.step();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(events().empty());
    EXPECT_EQ(Log::count(LogLevel::Warning), 0u);
}

// A backend's view: the same voice id every frame, its position and volume kept current.
struct SnapshotMixer : engine::Mixer {
    void onEvent(const engine::AudioEvent&) override { ++events; }
    // The span only views the caller's voices, so each frame is copied to keep its values for
    // later comparison.
    void present(std::span<const AudioVoice> voices) override {
        frames.emplace_back(voices.begin(), voices.end());
    }
    int events = 0;
    std::vector<std::vector<AudioVoice>> frames;
};

TEST_F(AudioFixture, AnotherMixerGetsTheVoicesEveryFrame) {
    auto mixer = std::make_unique<SnapshotMixer>();
    // Taken before the move: ownership passes on, but the mixer object stays at its address, so
    // the reference remains valid while its new owner keeps it.
    SnapshotMixer& seen = *mixer;
    t->audio().setMixer(std::move(mixer));
    source.setClip(halfSecond);
    source.play();
    t.step(3);

    EXPECT_EQ(seen.events, 1);
    EXPECT_TRUE(t->audio().events().empty());
    ASSERT_EQ(seen.frames.size(), 3u);
    for (size_t i = 0; i < seen.frames.size(); ++i) {
        ASSERT_EQ(seen.frames[i].size(), 1u);
        EXPECT_EQ(seen.frames[i][0].id, seen.frames[0][0].id);
        EXPECT_EQ(seen.frames[i][0].clip, halfSecond);
        // Frame i shows i / 60 s, so voices are presented before their time advances and the first
        // frame is at 0.
        EXPECT_NEAR(seen.frames[i][0].position, static_cast<double>(i) / 60, 1e-6);
    }
}

} // namespace

namespace {

// The headless record keeps the latest events, oldest first; older ones make room.
TEST(AudioEventLog, KeepsTheMostRecentEventsInOrder) {
    engine::AudioEventLog log;
    const size_t capacity = engine::AudioEventLog::kCapacity;
    const std::string longName(3 * engine::AudioEventLog::kNameRoom, 'x');
    for (size_t i = 0; i < capacity + 10; ++i) {
        // This string dies at the end of each round, so names read back later must be held by the
        // log. Odd events get a short name, even ones the long one.
        const std::string clip = i % 2 ? "clip" + std::to_string(i) : longName;
        log.record({static_cast<double>(i), "au_sound", clip, AudioEventKind::OneShot, 1.0f});
    }
    ASSERT_EQ(log.size(), capacity);
    // Events 0 to 9 were pushed out, leaving 10 as the oldest. The newest, capacity + 9, has a
    // short name only if the capacity is even, which the check on back() relies on.
    EXPECT_EQ(log[0].time, 10.0);
    EXPECT_EQ(log.back().time, static_cast<double>(capacity + 9));
    EXPECT_EQ(log.back().clip, "clip" + std::to_string(capacity + 9));
    EXPECT_EQ(log[1].clip, "clip11");
    double previous = -1;
    size_t seen = 0;
    for (const AudioEvent& e : log) {
        EXPECT_GT(e.time, previous);
        EXPECT_EQ(e.clip, static_cast<size_t>(e.time) % 2
                              ? "clip" + std::to_string(static_cast<size_t>(e.time))
                              : longName);
        previous = e.time;
        ++seen;
    }
    EXPECT_EQ(seen, capacity);
    log.clear();
    EXPECT_TRUE(log.empty());
    log.record({1.5, "au_music", "song", AudioEventKind::Play, 0.5f});
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].source, "au_music");
    EXPECT_EQ(log[0].clip, "song");
}

} // namespace
