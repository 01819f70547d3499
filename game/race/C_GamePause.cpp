#include "game/race/C_GamePause.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/input/Pointer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/world/World.h"
#include "game/levels/C_Level.h"
#include "game/race/C_Game.h"
#include "game/shell/C_Audio.h"
#include "game/shell/C_AudioIndex.h"
#include "game/shell/C_Core.h"
#include "game/shell/C_GameTouch.h"

void C_GamePause::start() {
    mc_this = this;
}

void C_GamePause::update() {
    mc_butPause->gameObject().setActive(f_CanPause() && !m_isPause);
    if (m_isLeaving || !world().pointer().wentDown()) {
        return;
    }
    engine::GameObject* hit = C_GameTouch::f_CastPointer();
    auto* button = hit ? hit->getComponent<C_GamePauseButton>() : nullptr;
    if (button) {
        // A press on a button is no tap on the road: its release changes no lane.
        C_Game::m_isClick = false;
        button->f_Click();
    }
}

void C_GamePause::f_OnButton(C_GamePauseButton::Action _action) {
    using Action = C_GamePauseButton::Action;
    switch (_action) {
    case Action::pause:
        f_Open();
        break;
    case Action::resume:
        f_Close();
        break;
    case Action::restart:
        f_Restart();
        break;
    case Action::levels:
        f_GoLevels();
        break;
    }
}

const C_GamePauseButton* C_GamePause::f_KeyButton() const {
    if (m_isLeaving) {
        return nullptr;
    }
    const C_GamePauseButton* button = m_isPause ? mc_butResume : mc_butPause;
    return button->isActiveAndEnabled() ? button : nullptr;
}

void C_GamePause::activityChanged() {
    if (isActiveAndEnabled()) {
        return;
    }
    if (m_isPause) {
        f_Hold(false, false);
    }
    m_isPause = false;
    m_isLeaving = false;
    mh_objPanel->setActive(false);
}

void C_GamePause::f_Open() {
    if (m_isPause || !f_CanPause()) {
        return;
    }
    m_isPause = true;
    mc_butPause->gameObject().setActive(false);
    mh_objPanel->setActive(true);
    f_Hold(true, true);
}

void C_GamePause::f_Close() {
    if (!m_isPause || m_isLeaving) {
        return;
    }
    m_isPause = false;
    mh_objPanel->setActive(false);
    mc_butPause->gameObject().setActive(true);
    f_Hold(false, false);
}

// The running race's sequences end first, as they do when the race screen is left, so
// that none of them carries on into the new race.
void C_GamePause::f_Restart() {
    if (!m_isPause || m_isLeaving) {
        return;
    }
    f_Close();
    C_Audio::f_PlayOneShot(C_AudioIndex::kSoundOther);
    C_Game& game = *C_Game::mc_this;
    world().scene().stopAllSequencesIn(game.gameObject());
    game.f_Reset();
    game.f_ActiveOn();
}

// The race stays where it stood while the view darkens; the sound comes back for the
// button and the music's change. Leaving the race screen ends the pause.
void C_GamePause::f_GoLevels() {
    if (!m_isPause || m_isLeaving) {
        return;
    }
    m_isLeaving = true;
    f_Hold(true, false);
    C_Audio::f_PlayOneShot(C_AudioIndex::kSoundSelect);
    C_Core::mc_this->f_ScenaNext(C_Level::mc_this);
}

void C_GamePause::f_Hold(bool _time, bool _sound) {
    world().setTimeHeld(_time);
    world().audio().setHeld(_sound);
}

bool C_GamePause::f_CanPause() {
    return C_Game::mc_this && C_Game::mc_this->mh_boxStart->enabled();
}
