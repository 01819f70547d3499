/*
 * Runs a press as a short countdown: f_Click shrinks the button, update restores it and only then
 * passes the action to C_GamePause.
 */
#include "game/race/C_GamePauseButton.h"

#include "engine/base/Clock.h"
#include "engine/core/Transform.h"
#include "game/race/C_GamePause.h"
#include "game/shell/C_Constants.h"

void C_GamePauseButton::f_Click() {
    if (m_isPressed) {
        return;
    }
    m_isPressed = true;
    m_pressLeft = C_Constants::kPressSeconds;
    transform().setLocalScale({C_Constants::kPressScale, C_Constants::kPressScale, 1.0f});
}

void C_GamePauseButton::update() {
    if (!m_isPressed) {
        return;
    }
    m_pressLeft -= engine::Clock::realDeltaTime();
    if (m_pressLeft > 0.0f) {
        return;
    }
    // Cleared before the action goes out, because handling it can hide this very button, and
    // activityChanged should then find no press left to cancel.
    m_isPressed = false;
    transform().setLocalScale({1.0f, 1.0f, 1.0f});
    if (C_GamePause::mc_this) {
        C_GamePause::mc_this->f_OnButton(me_action);
    }
}

void C_GamePauseButton::activityChanged() {
    if (!isActiveAndEnabled() && m_isPressed) {
        m_isPressed = false;
        transform().setLocalScale({1.0f, 1.0f, 1.0f});
    }
}
