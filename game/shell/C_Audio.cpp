/*
 * Plays the game's music and effects through sources found by name in f_Init, which must run
 * before the other operations. Music goes through f_PlayMusic: the first call starts the fade-in
 * sequence, later ones start a change that fades out, swaps the track and fades in again. The
 * static state tells a new request which family the music is heading for and which volume a
 * running change started from. Mute is separate from volume, so the fades run on while the music
 * is switched off.
 */
#include "game/shell/C_Audio.h"

#include "engine/audio/AudioSource.h"
#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/world/World.h"
#include "game/progress/C_db.h"
#include "game/shell/C_AudioIndex.h"

#include <string_view>

namespace {

constexpr int kRaceTracksEnd = 4; // race tracks are music 1, 2 and 3
constexpr float kMusicVolume = 0.8f;
constexpr float kFadeInRate = 0.34f;   // first start, per second
constexpr float kFadeOutRate = 0.55f;  // change, per second
constexpr float kChangeInRate = 0.89f; // change, per second
constexpr float kSilenceSeconds = 0.144f;

engine::AudioSource* source(engine::World& _world, std::string_view _name) {
    return _world.find(_name)->getComponent<engine::AudioSource>();
}

float frameTime() {
    return engine::Clock::deltaTime();
}

} // namespace

void C_Audio::f_Init() {
    mc_this = this;
    au_music = source(world(), "au_music");
    au_sound = source(world(), "au_sound");
    au_soundBg = source(world(), "au_sound2");
    au_soundLoop = source(world(), "au_soundLoop");
    const engine::Resources& resources = world().resources();
    for (size_t i = 0; i < mmp_clip.size(); ++i) {
        mmp_clip[i] = resources.clip(kClipPaths[i]);
    }
    for (size_t i = 0; i < mmp_clipMusic.size(); ++i) {
        mmp_clipMusic[i] = resources.clip(kMusicPaths[i]);
    }
    // Needs the sources from above, and comes before the music so that a stored "off" holds from
    // the first note.
    f_ApplyChoices();
    f_PlayMusic(C_AudioIndex::kMusicMenu);
}

bool C_Audio::f_IsMusicOn() {
    return C_db::f_IsMusicOn();
}

void C_Audio::f_SetMusicOn(bool _isOn) {
    // Stored first, because f_ApplyChoices reads the choice back from C_db.
    C_db::f_SetMusicOn(_isOn);
    f_ApplyChoices();
}

bool C_Audio::f_IsSoundOn() {
    return C_db::f_IsSoundOn();
}

void C_Audio::f_SetSoundOn(bool _isOn) {
    C_db::f_SetSoundOn(_isOn);
    f_ApplyChoices();
}

void C_Audio::f_ApplyChoices() {
    au_music->setMute(!C_db::f_IsMusicOn());
    const bool isSoundOff = !C_db::f_IsSoundOn();
    for (engine::AudioSource* effects :
         {au_sound.value(), au_soundBg.value(), au_soundLoop.value()}) {
        effects->setMute(isSoundOff);
    }
}

void C_Audio::f_PlayMusic(int _indexScena) {
    // No clip yet means the first call: it starts the menu track whatever index was passed.
    if (!au_music->clip()) {
        au_music->setVolume(0);
        au_music->setClip(mmp_clipMusic[C_AudioIndex::kMusicMenu]);
        m_indexScena = C_AudioIndex::kMusicMenu;
        m_indexScenaNext = C_AudioIndex::kMusicMenu;
        mc_this->startSequence("MusicStart", MusicStart());
        return;
    }
    // Compares with the family the music is heading for, not the one heard. During a change from
    // menu to race, a second race request is ignored, while a menu request turns the change round.
    const bool otherFamily =
        (_indexScena == C_AudioIndex::kMusicRace && m_indexScenaNext == C_AudioIndex::kMusicMenu) ||
        (_indexScena == C_AudioIndex::kMusicMenu && m_indexScenaNext == C_AudioIndex::kMusicRace);
    if (!otherFamily) {
        return;
    }
    // A change that is replaced hands its start volume on, so the fade goes on from
    // where it is.
    if (!mc_this->isSequenceRunning("MusicChange")) {
        m_volumeChange = au_music->volume();
    }
    m_indexScenaNext = _indexScena;
    mc_this->stopSequence("MusicChange");
    mc_this->startSequence("MusicChange", MusicChange(_indexScena));
}

// Climbs by 0.34 per second, so reaching 0.8 takes about 2.4 seconds.
engine::Sequence C_Audio::MusicStart() {
    float step = 0;
    au_music->play();
    while (step < kMusicVolume) {
        step += frameTime() * kFadeInRate;
        au_music->setVolume(step);
        co_await engine::NextFrame{};
    }
}

engine::Sequence C_Audio::MusicChange(int _indexScena) {
    const float startVolume = m_volumeChange;
    // The fade position as a share of the start volume: a replaced change that began at 0.8 and
    // stands at 0.4 resumes at 0.5. A start volume of 0 skips the fade-out and avoids dividing by
    // zero.
    float step = startVolume > 0 ? au_music->volume() / startVolume : 0;
    while (step > 0) {
        step -= frameTime() * kFadeOutRate;
        au_music->setVolume(step * startVolume);
        co_await engine::NextFrame{};
    }
    au_music->stop();
    // The menu index is used directly as the track; the race family draws one of tracks 1 to 3.
    const int track = _indexScena < C_AudioIndex::kMusicRace
                          ? _indexScena
                          : engine::Random::range(C_AudioIndex::kMusicRace, kRaceTracksEnd);
    au_music->setClip(mmp_clipMusic[static_cast<size_t>(track)]);
    au_music->play();
    co_await engine::WaitSeconds{kSilenceSeconds};
    step = 0;
    do {
        step += frameTime() * kChangeInRate;
        au_music->setVolume(step * startVolume);
        co_await engine::NextFrame{};
    } while (step < kMusicVolume);
    // Sets the exact level, since the loop's last step depends on the frame time.
    au_music->setVolume(kMusicVolume);
    m_indexScena = _indexScena;
}

void C_Audio::f_PlayOneShot(int _index) {
    au_sound->playOneShot(mmp_clip[static_cast<size_t>(_index)]);
}

void C_Audio::f_PlayLoop(int _index) {
    au_soundLoop->setClip(mmp_clip[static_cast<size_t>(_index)]);
    au_soundLoop->play();
}

void C_Audio::f_StopLoop() {
    au_soundLoop->stop();
}

void C_Audio::f_SetPeriod(int _indexClip, float _period) {
    m_indexClip = _indexClip;
    m_timePeriod = _period;
    // Forgets the last play, so the next one is measured from game time 0.
    m_timePeriodSteck = 0;
    if (au_soundPeriod) {
        au_soundPeriod->setClip(mmp_clip[static_cast<size_t>(m_indexClip)]);
    }
}

void C_Audio::f_PlayPeriod() {
    // Calls may come every frame: with a period of 0.5 and a last play at 10.0, those up to 10.5
    // do nothing.
    if (au_soundPeriod && engine::Clock::time() > m_timePeriodSteck + m_timePeriod) {
        m_timePeriodSteck = engine::Clock::time();
        au_soundPeriod->play();
    }
}

void C_Audio::f_StopPeriod() {
    if (au_soundPeriod) {
        au_soundPeriod->stop();
    }
}
