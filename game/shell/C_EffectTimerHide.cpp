/*
 * Runs a countdown from m_period in frame time and, in the first update that takes it below zero,
 * deactivates or destroys its object as m_keep says.
 */
#include "game/shell/C_EffectTimerHide.h"

#include "engine/base/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/world/World.h"

void C_EffectTimerHide::f_Restart() {
    m_timer = m_period;
}

void C_EffectTimerHide::f_End() {
    if (m_keep) {
        gameObject().setActive(false);
    } else {
        world().destroy(gameObject());
    }
}

void C_EffectTimerHide::start() {
    f_Restart();
}

void C_EffectTimerHide::update() {
    m_timer -= engine::Clock::deltaTime();
    if (m_timer < 0.0f) {
        f_End();
    }
}
