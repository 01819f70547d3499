/*
 * Drains a bar from 1 to 0 in a sequence that works frame by frame; f_Add, f_Reset and f_RunDown
 * share m_stepCur and m_isWork for this.
 */
#include "game/race/A_GamePanelTimer.h"

#include "engine/base/Clock.h"
#include "engine/core/Transform.h"

namespace {
// Fill lost per second.
constexpr float kRunDownRate = 0.233f;
} // namespace

A_GamePanelTimer::A_GamePanelTimer(std::string _sequenceName)
    : m_sequenceName(std::move(_sequenceName)) {}

void A_GamePanelTimer::f_Reset() {
    m_stepCur = 0.0f;
    m_isWork = false;
    f_ShowValue();
}

void A_GamePanelTimer::f_Add() {
    if (m_isWork) {
        // The running f_RunDown tests m_stepCur on each pass, so raising it is enough and no
        // second sequence is started.
        m_stepCur = 1.0f;
        return;
    }
    m_isWork = true;
    startSequence(m_sequenceName, f_RunDown());
}

engine::Sequence A_GamePanelTimer::f_RunDown() {
    m_stepCur = 1.0f;
    while (m_stepCur > 0.0f) {
        m_stepCur -= engine::Clock::deltaTime() * kRunDownRate;
        f_ShowValue();
        co_await engine::NextFrame{};
    }
    m_isWork = false;
}

void A_GamePanelTimer::f_ShowValue() {
    engine::Vec3 scale = mh_value->localScale();
    scale.x = m_stepCur;
    mh_value->setLocalScale(scale);
}
