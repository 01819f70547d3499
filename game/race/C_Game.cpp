/*
 * Hands life-cycle calls on to the race's parts and reads the pointer each frame as a small state
 * machine. me_statusGame goes from wait to pull in f_Pull and to finish in f_FinishPoke, and
 * f_Reset takes it back to wait. m_isClick and m_ClickPeriod carry a press from the frame it
 * begins to the frame that decides what it was. f_Init has to run first: it publishes mc_this,
 * through which the player car's trigger reports the end of a race.
 */
#include "game/race/C_Game.h"

#include "engine/base/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/input/Pointer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/world/World.h"
#include "game/levels/C_LevelItem.h"
#include "game/race/C_GameCar.h"
#include "game/race/C_GameCarActive.h"
#include "game/race/C_GameDropCars.h"
#include "game/race/C_GameFinish.h"
#include "game/race/C_GamePanel.h"
#include "game/race/C_GamePause.h"
#include "game/race/C_GameRoad.h"
#include "game/shell/C_Audio.h"
#include "game/shell/C_AudioIndex.h"
#include "game/shell/C_GameTouch.h"

namespace {
// A press held longer than this brakes; a shorter one is a tap.
constexpr float kTapSeconds = 0.189f;
} // namespace

void C_Game::f_Init() {
    mc_this = this;
    // Publishes the panel and keeps its placement at rest.
    mc_panel->f_Init();
    mc_road->f_Init();
    mc_car->f_Init();
    mc_dropCars->f_Init();
    mc_finish->f_Init();
}

A_Scena* C_Game::f_ActiveOn() {
    mh_boxStart->setEnabled(true);
    mc_road->f_ActiveOn();
    mc_car->f_ActiveOn();
    mc_dropCars->f_ActiveOn();
    f_Reset();
    C_Audio::f_PlayMusic(C_AudioIndex::kMusicRace);
    return A_Scena::f_ActiveOn();
}

void C_Game::f_Reset() {
    C_GameCarActive::f_Reset();
    me_statusGame = C_Enums::StatusGame::wait;
    mh_boxStart->setEnabled(true);
    m_isClick = false;
    C_GameFinish::mc_this->f_Reset();
    mc_panel->f_Reset();
    mc_car->f_Reset();
    mc_road->f_Reset();
    mc_dropCars->f_Reset();
    C_GameFinish::mc_this->f_Reset();
}

void C_Game::f_ActiveOff() {
    mc_road->f_ActiveOff();
    mc_car->f_ActiveOff();
    C_GameFinish::mc_this->f_ActiveOff();
    A_Scena::f_ActiveOff();
}

void C_Game::update() {
    // While the pause panel is up the race takes no input.
    if (!mh_boxStart->enabled() || C_GamePause::m_isPause) {
        return;
    }
    const engine::Pointer& pointer = world().pointer();
    if (pointer.wentDown()) {
        f_OnPress();
        return;
    }
    const bool isPull = me_statusGame == C_Enums::StatusGame::pull;
    if (pointer.held()) {
        // A press at 10.0 s that is let go at 10.1 s leaves m_isClick set and ends as a tap. If it
        // is still held at 10.2 s, it has passed 0.189 s and braking starts. Clearing m_isClick
        // lets this happen once per press and makes the release below accelerate again.
        if (isPull && m_isClick && engine::Clock::time() - m_ClickPeriod > kTapSeconds) {
            m_isClick = false;
            C_GameCar::m_isSpeedUp = false;
        }
        return;
    }
    if (pointer.released() && isPull) {
        if (m_isClick) {
            mc_car->f_Povorot();
        } else {
            C_GameCar::m_isSpeedUp = true;
        }
    }
}

void C_Game::f_Pull() {
    // The press that starts the race has yet to be released. With m_isClick false, that release
    // sets m_isSpeedUp, which is already true, instead of changing sides.
    m_isClick = false;
    me_statusGame = C_Enums::StatusGame::pull;
    mc_car->f_Pull();
    mc_road->f_Pull();
    mc_dropCars->f_Pull();
}

void C_Game::f_FinishOK() {
    f_FinishPoke();
    C_GameFinish::m_isWin = true;
}

void C_Game::f_FinishEND() {
    f_FinishPoke();
    C_GameFinish::m_isWin = false;
}

void C_Game::f_FinishPoke() {
    // update returns at its first test while the touch area is disabled, so taps and braking stay
    // off until f_ActiveOn or f_Reset enables it.
    mh_boxStart->setEnabled(false);
    C_GameCar::m_isSpeedUp = false;
    me_statusGame = C_Enums::StatusGame::finish;
}

void C_Game::f_OnPress() {
    engine::GameObject* hit = C_GameTouch::f_CastPointer();
    if (!hit) {
        return;
    }
    if (hit->tag() == "but2") {
        f_OnTouchArea();
    } else if (hit->tag() == "but") {
        // Level tiles answer here as they do on the level map.
        if (auto* tile = hit->getComponent<C_LevelItem>()) {
            tile->f_Click();
        }
    }
}

void C_Game::f_OnTouchArea() {
    if (me_statusGame == C_Enums::StatusGame::wait) {
        C_Audio::f_PlayOneShot(C_AudioIndex::kSoundCarStart);
        f_Pull();
    } else if (me_statusGame == C_Enums::StatusGame::pull) {
        m_isClick = true;
        m_ClickPeriod = engine::Clock::time();
    }
}
