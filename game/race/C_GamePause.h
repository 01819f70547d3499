#pragma once
// The race's pause. The pause button shows while the race can be started or driven; it
// opens the pause panel, and while the panel is up the whole game stands still: game
// time is held (nothing moves, no timer runs out, no sequence goes on) and no sound
// plays. The panel continues the race where it stood, restarts it as the finish
// screen's restart does, or leaves for the level map as leaving the race does.
#include "engine/base/ProcessStatic.h"
#include "engine/core/Component.h"
#include "game/race/C_GamePauseButton.h"

class C_GamePause : public engine::Component {
public:
    static inline engine::ProcessStatic<C_GamePause*> mc_this{nullptr};
    // The pause panel is up.
    static inline engine::ProcessStatic<bool> m_isPause{false};

    // Designer-set: the pause button over the race, the panel and its three buttons.
    C_GamePauseButton* mc_butPause = nullptr;
    engine::GameObject* mh_objPanel = nullptr;
    C_GamePauseButton* mc_butResume = nullptr;
    C_GamePauseButton* mc_butRestart = nullptr;
    C_GamePauseButton* mc_butLevels = nullptr;

    // A pause button's press has ended.
    void f_OnButton(C_GamePauseButton::Action _action);
    // What a keyboard's pause key presses: continue while the panel is up, else the pause
    // button while it shows; null otherwise (also while leaving for the level map).
    const C_GamePauseButton* f_KeyButton() const;

    void start() override;
    void update() override;

protected:
    // Leaving the race ends the pause.
    void activityChanged() override;

private:
    void f_Open();
    void f_Close();
    void f_Restart();
    void f_GoLevels();
    void f_Hold(bool _time, bool _sound);
    static bool f_CanPause();

    bool m_isLeaving = false;
};
