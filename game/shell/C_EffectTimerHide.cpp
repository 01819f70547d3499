#include "game/shell/C_EffectTimerHide.h"

#include "engine/core/Clock.h"
#include "engine/core/World.h"

void C_EffectTimerHide::start() {
    m_timer = m_period;
}

void C_EffectTimerHide::update() {
    m_timer -= engine::Clock::deltaTime();
    if (m_timer < 0.0f) {
        world().destroy(gameObject());
    }
}
