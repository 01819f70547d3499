/*
 * Runs the game's sound in a shell scene and checks volumes, clips and audio events frame by
 * frame. The music tests step the world so that start-up begins the menu music, then ask for a
 * change through a screen switch or a direct C_Audio request and sample what follows. Expected
 * times are worked out from fade rates at 60 frames per second, so a changed rate needs new
 * numbers here. Audio events pile up until cleared, so tests clear them just before the part whose
 * starts and stops they count.
 */
#include "game/shell/C_Audio.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/world/World.h"
#include "game/shell/C_AudioIndex.h"
#include "tests/game/shell/ShellScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

using engine::AudioEventKind;
using shell_test::ShellScene;

namespace {

struct Sample {
    double time;
    float volume;
    std::string clip;
};

struct Music : ::testing::Test {
    ShellScene s;

    // The music source's volume and clip at the end of each frame.
    std::vector<Sample> record(float seconds) {
        std::vector<Sample> samples;
        const double end = engine::Clock::timeExact() + seconds;
        // The clock decides when to stop, so zero seconds runs no frame and returns nothing; the
        // request table below relies on that for requests made at once.
        while (engine::Clock::timeExact() < end) {
            s.t.step();
            samples.push_back({engine::Clock::timeExact(), s.music().volume(), clipName()});
        }
        return samples;
    }
    std::string clipName() { return s.music().clip() ? s.music().clip()->name : ""; }
    std::vector<engine::AudioEvent> musicEvents(AudioEventKind kind) {
        std::vector<engine::AudioEvent> found;
        for (const auto& e : s.t->audio().events()) {
            // Counts since the last clearEvents; the source name keeps one-shots and loops out of
            // the result.
            if (e.source == "au_music" && e.kind == kind) {
                found.push_back(e);
            }
        }
        return found;
    }
    void switchTo(A_Scena* next) {
        C_Core::mc_this->f_ScenaNext(next);
        // Returns when the view is clear again. The music change starts earlier, at the dark
        // moment, and may still be running here, so callers record some seconds before they check
        // the result.
        s.stepUntilFaded();
    }
};

// A race may start any of three tracks, so tests ask whether the clip belongs to the family and
// not for one name.
bool isRaceTrack(std::string_view clip) {
    return clip == "Sound/Music/game_0" || clip == "Sound/Music/game_1" ||
           clip == "Sound/Music/game_2";
}

} // namespace

TEST_F(Music, MenuMusicFadesInFromSilenceAtStartUp) {
    s.t.step();
    EXPECT_TRUE(s.music().isPlaying());
    EXPECT_EQ(clipName(), "Sound/Music/menu");
    // The first frame already takes one step of the fade: 0.34 / 60 is about 0.0057.
    EXPECT_NEAR(s.music().volume(), 0.34f / 60, 1e-5f);
    const auto samples = record(3.0f);
    for (size_t i = 1; i < samples.size(); ++i) {
        EXPECT_GE(samples[i].volume, samples[i - 1].volume);
    }
    const auto reached = std::find_if(samples.begin(), samples.end(),
                                      [](const Sample& x) { return x.volume >= 0.8f; });
    ASSERT_NE(reached, samples.end());
    // At 0.34 per second the volume reaches 0.8 after about 2.35 s, give or take one frame.
    EXPECT_NEAR(reached->time, 0.8 / 0.34, 1.0 / 60);
    // The rise ends with the first step at or past 0.8. A step is about 0.0057, so the overshoot
    // stays below 0.81.
    EXPECT_LT(samples.back().volume, 0.81f);
    // The menu's own request for the menu music changed nothing.
    EXPECT_EQ(musicEvents(AudioEventKind::Play).size(), 1u);
    EXPECT_TRUE(musicEvents(AudioEventKind::Stop).empty());
}

TEST_F(Music, MenuToLevelMapKeepsTheMusic) {
    s.t.step();
    record(3.0f);
    const float volume = s.music().volume();
    switchTo(s.level);
    record(3.0f);
    EXPECT_EQ(clipName(), "Sound/Music/menu");
    EXPECT_EQ(s.music().volume(), volume);
    EXPECT_EQ(musicEvents(AudioEventKind::Play).size(), 1u);
}

TEST_F(Music, LevelMapToRaceFadesOutThenSilenceThenARaceTrack) {
    s.t.step();
    record(3.0f);
    switchTo(s.level);
    const float startVolume = s.music().volume();
    // Drops the start-up's Play event, so that the counts below belong to this change alone.
    s.t->audio().clearEvents();

    C_Core::mc_this->f_ScenaNext(s.game);
    s.journal.clear();
    // The journal stays empty while the view darkens and gets its first entry when the screens
    // switch, which is when the race screen asks for its music.
    while (s.journal.empty()) {
        s.t.step();
    }
    const double changeStart = engine::Clock::timeExact(); // the race screen asked for its music
    const auto samples = record(4.0f);
    const auto stops = musicEvents(AudioEventKind::Stop);
    const auto plays = musicEvents(AudioEventKind::Play);
    ASSERT_EQ(stops.size(), 1u);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_TRUE(isRaceTrack(plays[0].clip)) << plays[0].clip;
    EXPECT_EQ(plays[0].time, stops[0].time);

    // The fall is 0.55 of the starting volume per second, so it lasts 1 / 0.55, about 1.82 s,
    // however loud the music was.
    EXPECT_NEAR(stops[0].time - changeStart, 1 / 0.55, 2.0 / 60);
    for (const Sample& x : samples) {
        if (x.time < stops[0].time) {
            EXPECT_EQ(x.clip, "Sound/Music/menu");
            EXPECT_LE(x.volume, startVolume);
        } else if (x.time < stops[0].time + 0.144) {
            EXPECT_EQ(x.volume, 0.0f) << x.time; // the silence between the tracks
        }
    }
    const auto rising = std::find_if(samples.begin(), samples.end(), [&](const Sample& x) {
        return x.time > stops[0].time && x.volume > 0;
    });
    ASSERT_NE(rising, samples.end());
    EXPECT_NEAR(rising->time - stops[0].time, 0.144, 1.5 / 60);
    const auto done = std::find_if(samples.begin(), samples.end(),
                                   [](const Sample& x) { return x.volume == 0.8f; });
    // Exactly 0.8f marks the end of the change: the fade-in stops lower, and the full volume is
    // then set in one go.
    ASSERT_NE(done, samples.end());
    // Target and rate both scale with the old volume, which cancels out: 0.8 / 0.89 is about 0.9
    // s. From an old volume of 0.8 the fade-in climbs to about 0.64 before the jump to 0.8.
    EXPECT_NEAR(done->time - rising->time, 0.8 / 0.89, 2.0 / 60);
    for (auto x = rising; x != done; ++x) {
        // The fade-in rises to about 0.8 times the old volume, at most one frame's step above.
        EXPECT_LT(x->volume, (0.8f + 0.89f / 60) * startVolume);
    }
    EXPECT_TRUE(isRaceTrack(clipName()));
    EXPECT_TRUE(s.music().isPlaying());
}

TEST_F(Music, RaceBackToTheLevelMapReturnsToTheMenuMusic) {
    s.t.step();
    switchTo(s.game);
    record(4.0f);
    ASSERT_TRUE(isRaceTrack(clipName()));
    const std::string raceTrack = clipName();
    C_Audio::f_PlayMusic(C_AudioIndex::kMusicRace); // a restart in place keeps the track that plays
    record(1.0f);
    EXPECT_EQ(clipName(), raceTrack);

    switchTo(s.level);
    record(4.0f);
    EXPECT_EQ(clipName(), "Sound/Music/menu");
    EXPECT_EQ(s.music().volume(), 0.8f);
}

// Requests made while a change runs: the music ends on the family asked for last, at its
// full volume, and a request for the family a change leads to already changes nothing.
TEST_F(Music, AChangeEndsOnTheFamilyAskedForLast) {
    struct Request {
        float after; // seconds after the previous request
        int family;
    };
    struct Case {
        const char* name;
        // The family that plays before the requests: 0 is the menu music, 1 the race music.
        int from;
        std::vector<Request> requests;
        int expected;
        size_t stops; // tracks stopped on the way
    };
    // The stops follow from the timing of one change: about 1.82 s of fading out, 0.144 s of
    // silence, then the new track from about 1.96 s. A request at 0.5 s or 1.2 s still meets the
    // old track, so one stop is enough; one at 2.0 s or 2.2 s meets the new track, which has to be
    // stopped as well.
    const Case cases[] = {
        {"menu to race", 0, {{0, 1}}, 1, 1},
        {"menu, race, menu while fading out", 0, {{0, 1}, {0.5f, 0}}, 0, 1},
        {"menu, race, menu while the race track fades in", 0, {{0, 1}, {2.0f, 0}}, 0, 2},
        {"menu, race, race", 0, {{0, 1}, {0.5f, 1}}, 1, 1},
        {"menu, race, menu, race", 0, {{0, 1}, {0.4f, 0}, {0.4f, 1}}, 1, 1},
        {"race, menu, race within 1.3 s", 1, {{0, 0}, {1.2f, 1}}, 1, 1},
        {"race, menu, race after the menu music is in", 1, {{0, 0}, {2.2f, 1}}, 1, 2},
        {"race, menu, menu", 1, {{0, 0}, {0.3f, 0}}, 0, 1},
    };
    s.t.step();
    record(3.0f); // the start-up fade-in is over
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        C_Audio::f_PlayMusic(c.from);
        // A whole change takes about 2.9 s (1.82 + 0.144 + 0.9), so 4 s settles the starting
        // family whatever the previous case left playing.
        record(4.0f);
        ASSERT_EQ(isRaceTrack(clipName()), c.from == 1);
        // Stops made while setting up the case must not count towards its own.
        s.t->audio().clearEvents();
        for (const Request& r : c.requests) {
            record(r.after);
            C_Audio::f_PlayMusic(r.family);
        }
        record(5.0f);
        EXPECT_EQ(isRaceTrack(clipName()), c.expected == 1) << clipName();
        EXPECT_EQ(s.music().volume(), 0.8f);
        EXPECT_TRUE(s.music().isPlaying());
        EXPECT_EQ(musicEvents(AudioEventKind::Stop).size(), c.stops);
        // Settled: asking for the family that plays changes nothing.
        C_Audio::f_PlayMusic(c.expected);
        s.t->audio().clearEvents();
        // Longer than the fade-out of about 1.82 s, so a change started by mistake would show its
        // stop here.
        record(3.0f);
        EXPECT_TRUE(musicEvents(AudioEventKind::Stop).empty());
    }
}

// A change that takes over a running one goes on from the volume the music has reached
// and rises as far as the first change would have.
TEST_F(Music, AChangeThatTakesOverFadesOnFromWhereTheMusicIs) {
    s.t.step();
    record(3.0f);
    const float startVolume = s.music().volume();
    C_Audio::f_PlayMusic(C_AudioIndex::kMusicRace);
    record(1.0f);
    // One second into the fade-out about 0.45 of the starting volume is left, some 0.36 from 0.8.
    const float before = s.music().volume();
    C_Audio::f_PlayMusic(C_AudioIndex::kMusicMenu);
    s.t.step();
    EXPECT_LT(s.music().volume(), before);
    // One step at the request and one in the frame.
    EXPECT_GT(s.music().volume(), before - 2 * 0.55f * startVolume / 60 - 1e-4f);
    const auto samples = record(4.0f);
    // The highest volume of the fade-in, after the silence and before the volume is set.
    float peak = 0;
    bool silent = false;
    for (const Sample& x : samples) {
        // Leaves before the final jump to full volume, which would otherwise hide how far the
        // fade-in itself rose.
        if (x.volume == 0.8f) {
            break;
        }
        // Stays true from the first silent frame on, so the louder frames of the fade-out do not
        // count towards the peak.
        silent = silent || x.volume == 0.0f;
        peak = silent ? std::max(peak, x.volume) : peak;
    }
    // The peak is measured against the volume before the first change: about 0.64 from 0.8. Had
    // the second change started from the 0.36 it met, the peak would be only about 0.29.
    EXPECT_GT(peak, 0.8f * startVolume - 0.89f / 60);
    EXPECT_EQ(clipName(), "Sound/Music/menu");
}

TEST_F(Music, OneShotsOverlap) {
    s.t.step();
    C_Audio::f_PlayOneShot(C_AudioIndex::kSoundOther);
    s.t.step();
    C_Audio::f_PlayOneShot(C_AudioIndex::kSoundShowFrame);
    s.t.step();
    std::vector<std::string> playing;
    for (const auto& voice : s.t->audio().voices()) {
        // The menu music has a voice too; the source and the oneShot flag leave just the two
        // effects, in the order they were started.
        if (voice.source == &s.sound() && voice.oneShot) {
            playing.push_back(voice.clip->name);
        }
    }
    EXPECT_EQ(playing,
              (std::vector<std::string>{"Sound/Common/1_butOther", "Sound/Common/3_showFrame"}));
}

TEST_F(Music, LoopPlaysUntilStopped) {
    s.t.step();
    C_Audio::f_PlayLoop(C_AudioIndex::kLoopBubbles);
    s.t.stepSeconds(2.0f); // four times the clip's length
    EXPECT_EQ(s.soundLoop().clip()->name, "Sound/Common/2_levelBulba");
    EXPECT_TRUE(s.soundLoop().isPlaying());
    C_Audio::f_StopLoop();
    s.t.step();
    EXPECT_FALSE(s.soundLoop().isPlaying());
}

TEST_F(Music, PeriodSoundPlaysAtMostOncePerPeriod) {
    s.t.step();
    C_Audio::f_SetPeriod(C_AudioIndex::kSoundCristal, 0.5f); // no source yet: requests do not apply
    C_Audio::f_PlayPeriod();
    C_Audio::f_StopPeriod();

    engine::AudioSource& period = *s.t->find("au_sound2")->getComponent<engine::AudioSource>();
    // Start-up leaves this source unset, so the test assigns it by hand. The clip and period must
    // then be set again, because the first f_SetPeriod had no source to work on.
    C_Audio::au_soundPeriod = &period;
    C_Audio::f_SetPeriod(C_AudioIndex::kSoundCristal, 0.5f);
    EXPECT_EQ(period.clip()->name, "Sound/Common/9_cristalAdd");
    std::vector<double> plays;
    for (int frame = 0; frame < 90; ++frame) { // requested every frame for 1.5 s
        // Emptied before each request, so any event found after it was caused by that request.
        s.t->audio().clearEvents();
        C_Audio::f_PlayPeriod();
        if (!s.t->audio().events().empty()) {
            plays.push_back(engine::Clock::timeExact());
        }
        s.t.step();
    }
    // A play needs more than 0.5 s since the last one. The two come just after 0.5 s and 1 s; a
    // third would fall just after the last request, at about 1.5 s.
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_GT(plays[0], 0.5);
    EXPECT_GT(plays[1] - plays[0], 0.5);
    EXPECT_LT(plays[1] - plays[0], 0.5 + 1.5 / 60);
}

// Turning the music or the effects off mutes their sources, which play on; the choice is
// stored, and only once the player makes one.
TEST_F(Music, TheMusicAndTheEffectsAreTurnedOffApartAndPlayOnInSilence) {
    s.t.stepSeconds(3.0f);
    EXPECT_TRUE(C_Audio::f_IsMusicOn());
    EXPECT_TRUE(C_Audio::f_IsSoundOn());
    EXPECT_FALSE(s.t->store().hasKey("musicOff"));
    EXPECT_FALSE(s.t->store().hasKey("soundOff"));

    C_Audio::f_SetMusicOn(false);
    // Started while the music is off, to show that the music switch leaves the effects audible.
    C_Audio::f_PlayLoop(C_AudioIndex::kLoopBubbles);
    s.t.step();
    EXPECT_EQ(s.t->store().getInt("musicOff"), 1);
    EXPECT_FALSE(s.t->store().hasKey("soundOff"));
    EXPECT_TRUE(s.music().mute());
    EXPECT_TRUE(s.music().isPlaying()) << "off is silent, not stopped";
    EXPECT_FALSE(s.soundLoop().mute());

    C_Audio::f_SetSoundOn(false);
    C_Audio::f_PlayOneShot(C_AudioIndex::kSoundOther);
    s.t.step();
    for (const auto& voice : s.t->audio().voices()) {
        EXPECT_EQ(voice.volume, 0.0f) << voice.clip->name;
    }
    EXPECT_EQ(s.t->audio().voices().size(), 3u); // the music, the loop, the one-shot

    C_Audio::f_SetMusicOn(true);
    s.t.step();
    // Turning the music back on stores 0 and keeps the key, so the choice still counts as made.
    EXPECT_EQ(s.t->store().getInt("musicOff"), 0);
    EXPECT_FALSE(s.music().mute());
    EXPECT_TRUE(s.sound().mute());
}

// The choices stored by an earlier run hold from the start-up on.
TEST(MusicChoice, StoredChoicesMuteTheSourcesAtStartUp) {
    ShellScene s;
    // Stored before the first step, because the root starts up and reads the choices in that
    // frame.
    s.t->store().setInt("musicOff", 1);
    s.t->store().setInt("soundOff", 1);
    s.t.step();
    EXPECT_TRUE(s.music().mute());
    EXPECT_TRUE(s.sound().mute());
    EXPECT_TRUE(s.soundLoop().mute());
    EXPECT_TRUE(s.music().isPlaying()) << "the menu music starts, unheard";
}

TEST(AudioIndex, NamesTheClipsTheGameMeans) {
    struct Case {
        int index;
        std::string_view path;
    };
    const Case clips[] = {
        {C_AudioIndex::kSoundSelect, "Sound/Common/0_butSelect"},
        {C_AudioIndex::kSoundOther, "Sound/Common/1_butOther"},
        {C_AudioIndex::kLoopBubbles, "Sound/Common/2_levelBulba"},
        {C_AudioIndex::kSoundShowFrame, "Sound/Common/3_showFrame"},
        {C_AudioIndex::kSoundCarStart, "Sound/Common/4_carStart"},
        {C_AudioIndex::kSoundPovorot, "Sound/Common/8_changeRoadPart"},
        {C_AudioIndex::kSoundCristal, "Sound/Common/9_cristalAdd"},
        {C_AudioIndex::kSoundDiamant, "Sound/Common/10_ZemchuzenaAdd"},
        {C_AudioIndex::kSoundPoke, "Sound/Common/11_taran"},
        {C_AudioIndex::kSoundFinish, "Sound/Common/12_finish"},
        {C_AudioIndex::kSoundStar, "Sound/Common/13_starAdd"},
        {C_AudioIndex::kSoundLetter, "Sound/Common/14_finish_lose_bykva"},
        {C_AudioIndex::kSoundLose, "Sound/Common/15_finish_lose"},
    };
    for (const Case& c : clips) {
        // at() throws for an index outside the table, so a wrong constant fails the test and does
        // not read past the end.
        EXPECT_EQ(C_Audio::kClipPaths.at(static_cast<size_t>(c.index)), c.path);
    }
    EXPECT_EQ(C_Audio::kMusicPaths.at(C_AudioIndex::kMusicMenu), "Sound/Music/menu");
    EXPECT_EQ(C_Audio::kMusicPaths.at(C_AudioIndex::kMusicRace), "Sound/Music/game_0")
        << "the first of the race tracks";
}
