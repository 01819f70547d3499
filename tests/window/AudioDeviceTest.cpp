/*
 * Plays constant tones through the window front end's audio device and checks what comes out. With
 * a constant sample value the mix can be compared with one exact number. Frames are run between
 * changing a source and reading the mix.
 */
#include "WindowFixture.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class AudioDeviceTest : public window_tests::WindowFixture {
protected:
    void SetUp() override {
        open();
        ASSERT_TRUE(frontEnd);
        ASSERT_TRUE(frontEnd->audio().ok());
    }

    // A looping source of a constant sample value.
    engine::AudioSource& addTone(int16_t value) {
        auto clip = std::make_shared<engine::AudioClip>();
        clip->name = "tone";
        // The device's own rate, so the mix needs no rate conversion that could alter the samples.
        clip->sampleRate = frontEnd->audio().spec().freq;
        clip->setSamples(std::vector<int16_t>(4410, value));
        auto& source = t->createObject("Tone").addComponent<engine::AudioSource>();
        source.setClip(clip);
        source.setLoop(true);
        source.play();
        return source;
    }
};

TEST_F(AudioDeviceTest, OpensOnTheDummyDriverAndReplacesTheHeadlessMixer) {
    EXPECT_EQ(frontEnd->audio().spec().channels, 2);
    addTone(1000);
    ASSERT_TRUE(frontEnd->runFrames(2));
    EXPECT_FALSE(t->audio().voices().empty());
    EXPECT_TRUE(t->audio().events().empty()); // nothing recorded: the sound goes out
}

TEST_F(AudioDeviceTest, CallbackMixesTheVoicesOfTheWorld) {
    auto& tone = addTone(1000);
    tone.setVolume(0.5f);
    ASSERT_TRUE(frontEnd->runFrames(2));
    std::vector<int16_t> buffer(512, 0);
    // The size is in bytes: 512 samples of two bytes are 1024.
    frontEnd->audio().fill(reinterpret_cast<uint8_t*>(buffer.data()),
                           static_cast<int>(buffer.size() * sizeof(int16_t)));
    for (int16_t sample : buffer) {
        // 1000 at volume 0.5 gives 500, in both channels alike.
        ASSERT_EQ(sample, 500);
    }

    tone.stop();
    ASSERT_TRUE(frontEnd->runFrames(1));
    frontEnd->audio().fill(reinterpret_cast<uint8_t*>(buffer.data()),
                           static_cast<int>(buffer.size() * sizeof(int16_t)));
    // The buffer still held 500s from the first fill, so this also shows that fill overwrites old
    // contents with silence.
    EXPECT_EQ(buffer, std::vector<int16_t>(512, 0));
}

TEST_F(AudioDeviceTest, DeviceCallsBackWhileRunning) {
    addTone(1000);
    // The device's own thread asks for samples; give it up to a few seconds.
    for (int i = 0; i < 300 && frontEnd->audio().callbacks() == 0; ++i) {
        ASSERT_TRUE(frontEnd->runFrames(1));
    }
    // The loop ends at the first callback or after 300 frames; this tells the two apart.
    EXPECT_GT(frontEnd->audio().callbacks(), 0u);
}

} // namespace
