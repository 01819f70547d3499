#include "game/shell/C_Fader.h"

#include "engine/base/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/world/World.h"
// The message carries an A_Scena*: its type must be complete here, for the pointer's type
// information to be the one the receiver compares against on every standard library.
#include "game/shell/A_Scena.h"

namespace {
constexpr float kRampRate = 1.21f; // per second: each half of a fade lasts about 0.83 s
}

void C_Fader::f_Start(engine::GameObject* _objParent, std::string _method, A_Scena* _scenaNext) {
    m_objParent = _objParent;
    m_method = std::move(_method);
    m_scenaNext = _scenaNext;
    m_step = 0.0f;
    m_isOn = true;
    f_SetAlpha(m_step);
    gameObject().setActive(true);
}

void C_Fader::update() {
    const float change = engine::Clock::realDeltaTime() * kRampRate * m_speedAdd;
    if (m_isOn) {
        m_step += change;
        f_SetAlpha(m_step);
        if (m_step > 1.0f) {
            world().sendMessage(*m_objParent, m_method, m_scenaNext);
            m_isOn = false;
        }
    } else {
        m_step -= change;
        f_SetAlpha(m_step);
        if (m_step <= 0.0f) {
            gameObject().setActive(false);
        }
    }
}

void C_Fader::f_SetAlpha(float _alpha) {
    engine::Color color = m_spRen->color();
    color.a = _alpha;
    m_spRen->setColor(color);
}
