#pragma once
// Everything the game sounds like: one music track at a time with fades between the
// menu and race music, overlapping one-shots, one looping sound and a rate-limited
// "period" sound. Set up once by the root, then used through its static operations.
#include "engine/base/ProcessStatic.h"
#include "engine/core/Component.h"
#include "engine/core/Sequence.h"

#include <array>
#include <memory>
#include <string_view>

namespace engine {
class AudioSource;
struct AudioClip;
} // namespace engine

class C_Audio : public engine::Component {
public:
    using Clip = std::shared_ptr<const engine::AudioClip>;

    // Resource paths of the clips and the music tracks, by index.
    static constexpr std::array<std::string_view, 16> kClipPaths{
        "Sound/Common/0_butSelect",
        "Sound/Common/1_butOther",
        "Sound/Common/2_levelBulba",
        "Sound/Common/3_showFrame",
        "Sound/Common/4_carStart",
        "Sound/Common/5_movingStart",
        "Sound/Common/6_moving",
        "Sound/Common/7_movingStop",
        "Sound/Common/8_changeRoadPart",
        "Sound/Common/9_cristalAdd",
        "Sound/Common/10_ZemchuzenaAdd",
        "Sound/Common/11_taran",
        "Sound/Common/12_finish",
        "Sound/Common/13_starAdd",
        "Sound/Common/14_finish_lose_bykva",
        "Sound/Common/15_finish_lose",
    };
    static constexpr std::array<std::string_view, 4> kMusicPaths{
        "Sound/Music/menu", "Sound/Music/game_0", "Sound/Music/game_1", "Sound/Music/game_2"};

    static inline engine::ProcessStatic<C_Audio*> mc_this{nullptr};
    static inline engine::ProcessStatic<std::array<Clip, 16>> mmp_clip;
    static inline engine::ProcessStatic<std::array<Clip, 4>> mmp_clipMusic;

    // Finds the named sound sources, loads the clips and starts the menu music.
    void f_Init();

    // 0: menu music, 1: race music (a random one of three tracks). A request during a
    // change leads the change to the family asked for last.
    static void f_PlayMusic(int _indexScena);
    static void f_PlayOneShot(int _index);
    static void f_PlayLoop(int _index);
    static void f_StopLoop();
    static void f_SetPeriod(int _indexClip, float _period);
    static void f_PlayPeriod();
    static void f_StopPeriod();

    // The player's choices, kept in the progress store: off means silent, not paused (the
    // music and every sound go on unheard).
    static bool f_IsMusicOn();
    static void f_SetMusicOn(bool _isOn);
    static bool f_IsSoundOn();
    static void f_SetSoundOn(bool _isOn);

    static engine::Sequence MusicStart();
    static engine::Sequence MusicChange(int _indexScena);

    // The source of the period operations: the set-up leaves it unassigned, and the
    // period operations do nothing without one.
    static inline engine::ProcessStatic<engine::AudioSource*> au_soundPeriod{nullptr};

private:
    // Mutes the sources as the stored choices say.
    static void f_ApplyChoices();

    static inline engine::ProcessStatic<engine::AudioSource*> au_music{nullptr};
    static inline engine::ProcessStatic<engine::AudioSource*> au_sound{nullptr};
    static inline engine::ProcessStatic<engine::AudioSource*> au_soundBg{nullptr};
    static inline engine::ProcessStatic<engine::AudioSource*> au_soundLoop{nullptr};
    static inline engine::ProcessStatic<int> m_indexClip{0};
    static inline engine::ProcessStatic<float> m_timePeriod{0.0f};
    static inline engine::ProcessStatic<float> m_timePeriodSteck{0.0f};
    static inline engine::ProcessStatic<int> m_indexScena{0};
    // The family the music ends on: the one that plays, or the one a running change
    // leads to.
    static inline engine::ProcessStatic<int> m_indexScenaNext{0};
    // The volume the running change fades from and back up to.
    static inline engine::ProcessStatic<float> m_volumeChange{0.0f};
};
