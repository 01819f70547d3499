/*
 * Plays voices through the sample mixer and compares the 16-bit output with sums worked out by
 * hand. A test presents the full list of voices that should sound and then mixes a few samples;
 * the mixer keeps a cursor for each voice id between the calls. Presenting therefore has to come
 * before mixing, and a later list changes or ends the voices of the one before. Most clips run at
 * 1000 samples a second, so one sample is one millisecond. The last test lets a world present its
 * audio sources instead of a list made by hand.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SampleMixer.h"
#include "engine/core/GameObject.h"
#include "engine/world/World.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

using engine::AudioClip;
using engine::AudioVoice;
using engine::SampleMixer;
using Samples = std::vector<int16_t>;

namespace {

std::shared_ptr<const AudioClip> makeClip(Samples samples, int channels = 1, int rate = 1000) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = "clip";
    clip->channels = channels;
    clip->sampleRate = rate;
    clip->setSamples(std::move(samples));
    return clip;
}

// The position is in seconds, so 0.002 starts a clip of 1000 samples a second at index 2.
AudioVoice voice(uint64_t id, std::shared_ptr<const AudioClip> clip, float volume = 1,
                 bool loop = false, double position = 0) {
    AudioVoice v;
    v.id = id;
    v.clip = std::move(clip);
    v.volume = volume;
    v.loop = loop;
    v.position = position;
    return v;
}

// The buffer starts at -1, so a sample the mixer failed to write would not pass for silence. The
// count covers all channels: 4 samples are 2 stereo frames.
Samples mixFrames(SampleMixer& mixer, size_t samples) {
    Samples out(samples, -1);
    mixer.mix(out);
    return out;
}

// Each sample differs from the others, so the output shows where the cursor stood.
const auto kRamp = makeClip({0, 100, 200, 300});

TEST(AudioSampleMixer, SumsTheVoicesAtTheirVolumeAndLimitsALoudSum) {
    SampleMixer mixer(1000, 1);
    // 1000 * 0.5 + 2000 * 0.25 gives 1000.
    const std::vector<AudioVoice> quiet = {voice(1, makeClip(Samples(8, 1000)), 0.5f),
                                           voice(2, makeClip(Samples(8, 2000)), 0.25f)};
    mixer.present(quiet);
    EXPECT_EQ(mixFrames(mixer, 2), (Samples{1000, 1000}));

    // The sum is 30000 + 30000 - 327.68, about 59672, far beyond 16 bits, so the limiter has to
    // bring it down to its ceiling.
    const std::vector<AudioVoice> loud = {voice(3, makeClip(Samples(8, 30000))),
                                          voice(4, makeClip(Samples(8, 30000))),
                                          voice(5, makeClip(Samples(8, -32768)), 0.01f)};
    mixer.present(loud);
    const Samples limited = mixFrames(mixer, 2);
    EXPECT_EQ(limited[0], static_cast<int16_t>(engine::OutputLimiter::kCeiling));
    EXPECT_EQ(limited[1], limited[0]) << "the gain stays down while the sum stays loud";
}

TEST(AudioSampleMixer, NonLoopingVoiceEndsWithItsSamplesLoopingOneWraps) {
    for (bool loop : {false, true}) {
        SampleMixer mixer(1000, 1);
        const std::vector<AudioVoice> voices = {voice(1, kRamp, 1, loop)};
        mixer.present(voices);
        // Six samples are asked of a clip of four: the looping voice starts over at 0, the other
        // one is followed by silence.
        const Samples expected =
            loop ? Samples{0, 100, 200, 300, 0, 100} : Samples{0, 100, 200, 300, 0, 0};
        EXPECT_EQ(mixFrames(mixer, 6), expected) << "loop " << loop;
    }
}

TEST(AudioSampleMixer, KnownVoiceKeepsItsCursorAndTakesTheNewVolume) {
    SampleMixer mixer(1000, 1);
    const std::vector<AudioVoice> first = {voice(7, kRamp, 1, false, 0.002)};
    mixer.present(first);
    EXPECT_EQ(mixFrames(mixer, 1), (Samples{200})); // a new voice starts at its position

    // Voice 7 is already known, so the position of 0 given here is ignored. Its cursor stands at
    // the sample 300, which at half volume gives 150; starting again would give 0.
    const std::vector<AudioVoice> quieter = {voice(7, kRamp, 0.5f, false, 0)};
    mixer.present(quieter);
    EXPECT_EQ(mixFrames(mixer, 1), (Samples{150}));

    mixer.present({});
    EXPECT_EQ(mixFrames(mixer, 1), (Samples{0}));
}

TEST(AudioSampleMixer, ConvertsChannelsAndSampleRates) {
    const auto stereo = makeClip({1000, 3000, 1000, 3000}, 2);
    const auto halfRate = makeClip({0, 100, 200}, 1, 500);
    const struct {
        const char* what;
        int outputChannels;
        std::shared_ptr<const AudioClip> clip;
        size_t samples;
        Samples expected;
    } cases[] = {
        {"stereo to mono", 1, stereo, 1, {2000}},
        {"stereo to stereo", 2, stereo, 2, {1000, 3000}},
        {"mono to stereo", 2, kRamp, 4, {0, 0, 100, 100}},
        {"half the output rate", 1, halfRate, 7, {0, 50, 100, 150, 200, 200, 0}},
    };
    for (const auto& c : cases) {
        SampleMixer mixer(1000, c.outputChannels);
        const std::vector<AudioVoice> voices = {voice(1, c.clip)};
        mixer.present(voices);
        EXPECT_EQ(mixFrames(mixer, c.samples), c.expected) << c.what;
    }
}

// The main thread renders a clip made on demand when it presents the voice, so the audio
// callback never does; the render's samples are fitted to the clip's length.
TEST(AudioSampleMixer, ClipMadeOnDemandIsRenderedWhenPresented) {
    auto lazy = std::make_shared<AudioClip>();
    lazy->sampleRate = 1000;
    int renders = 0;
    // The clip's length is set to 3, so the fourth sample of the render, 800, is cut off and the
    // mix below ends in silence.
    lazy->setRender(3, [&renders] {
        ++renders;
        return Samples{500, 600, 700, 800};
    });
    SampleMixer mixer(1000, 1);
    const std::vector<AudioVoice> voices = {voice(1, lazy)};
    mixer.present(voices);
    EXPECT_EQ(renders, 1);
    EXPECT_EQ(mixFrames(mixer, 4), (Samples{500, 600, 700, 0}));
    // Presenting the clip again must use the samples already made.
    mixer.present(voices);
    EXPECT_EQ(renders, 1);
}

TEST(AudioSampleMixer, VoicesBeyondItsCapacityAreNotHeard) {
    // The third argument is the capacity. Three voices of 100 would add up to 300, so 200 shows
    // that one was left out.
    SampleMixer mixer(1000, 1, 2);
    const auto tone = makeClip(Samples(4, 100));
    const std::vector<AudioVoice> voices = {voice(1, tone), voice(2, tone), voice(3, tone)};
    mixer.present(voices);
    EXPECT_EQ(mixFrames(mixer, 1), (Samples{200}));
}

TEST(AudioSampleMixer, PlaysWhatTheWorldsSourcesPlay) {
    testing_support::TestWorld t;
    auto mixer = std::make_unique<SampleMixer>(1000, 1);
    // The reference is taken before the mixer is handed over. Moving the unique_ptr does not move
    // the mixer itself, so the test can still mix from it while the audio system owns it.
    SampleMixer& device = *mixer;
    t->audio().setMixer(std::move(mixer));
    auto& source = t->createObject("au_music").addComponent<engine::AudioSource>();
    source.setClip(makeClip(Samples(1000, 4000)));
    source.setVolume(0.25f);
    source.play();
    // The step carries the source's state to the mixer, so it is needed after play() and again
    // after stop(). The volume gives 4000 * 0.25 = 1000.
    t.step();
    EXPECT_EQ(mixFrames(device, 2), (Samples{1000, 1000}));
    source.stop();
    t.step();
    EXPECT_EQ(mixFrames(device, 1), (Samples{0}));
}

} // namespace
