/*
 * Moves one bubble by its own random speed, sway and wobble, drawn once in start, until it passes
 * the top and destroys itself.
 */
#include "game/levels/C_LevelBubbleItem.h"

#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/world/World.h"

#include <cmath>

namespace {
constexpr float kTopY = 1.13f; // world height above which a bubble is gone
constexpr float kWobbleRate = 0.61f;
} // namespace

void C_LevelBubbleItem::start() {
    m_movingX = engine::Random::range(0.08f, 0.233f);
    m_speedUp = engine::Random::range(0.13f, 0.34f);
    m_scale = engine::Random::range(-0.377f, -0.21f);
    m_scaleTemp = m_scale;
    f_SetScale(m_scale);
    // The sway is computed around this x rather than added up, so the bubble does not drift
    // sideways.
    m_posStartX = mh_trans->localPosition().x;
}

void C_LevelBubbleItem::update() {
    const float dt = engine::Clock::deltaTime();
    mh_trans->translate({0.0f, m_speedUp * dt, 0.0f});
    engine::Vec3 local = mh_trans->localPosition();
    // Game time drives the sway, so all bubbles sway in the same phase.
    local.x = m_posStartX + std::sin(engine::Clock::time()) * m_movingX;
    mh_trans->setLocalPosition(local);
    // Tests the world height, while the sway above works in local coordinates.
    if (mh_trans->position().y > kTopY) {
        world().destroy(gameObject());
        return;
    }
    f_Wobble();
}

void C_LevelBubbleItem::f_Wobble() {
    // Faster bubbles wobble faster. At a rise of 0.2 the value changes by 0.122 per second, so
    // going from -0.3 to 0.3 takes about 4.9 s.
    const float d = engine::Clock::deltaTime() * kWobbleRate * m_speedUp;
    if (m_isScaleX) {
        m_scaleTemp += d;
        f_SetScale(m_scaleTemp);
        // The value may pass the limit by one frame's step before it turns round.
        if (m_scaleTemp > -m_scale) {
            m_isScaleX = false;
        }
    } else {
        m_scaleTemp -= d;
        f_SetScale(m_scaleTemp);
        if (m_scaleTemp < m_scale) {
            m_isScaleX = true;
        }
    }
}

void C_LevelBubbleItem::f_SetScale(float _wobble) {
    // A wobble of -0.3 gives 0.7 wide and 1.3 tall; the sum of both scales stays 2.
    mh_trans->setLocalScale({1.0f + _wobble, 1.0f - _wobble, 1.0f});
}
