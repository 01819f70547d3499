/*
 * Shows the playing hint while C_GameStartHint is shown and no level holds stars yet. update
 * checks the level data and restarts the clock only when the start hint appears; f_Animate then
 * works out each scale from the elapsed time alone.
 */
#include "game/race/C_GameHowToPlay.h"

#include "engine/base/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/progress/C_db.h"
#include "game/race/C_GameStartHint.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Each row grows in over kRowGrow seconds, kRowStep after the one before it.
constexpr float kRowDelay = 0.2f;
constexpr float kRowStep = 0.35f;
constexpr float kRowGrow = 0.25f;
// Then the pictures pulse one after the other, each for kPulseSeconds.
constexpr float kPulseSeconds = 1.1f;
constexpr float kPulseGrow = 0.18f;
constexpr float kPi = 3.14159265f;

} // namespace

bool C_GameHowToPlay::f_IsFirstRaces() {
    std::vector<std::string>& levels = ml_levelData;
    C_db::f_GetLevelData(levels);
    // An empty list also counts as first races.
    return std::none_of(levels.begin(), levels.end(), [](const std::string& _value) {
        return _value == "1" || _value == "2" || _value == "3";
    });
}

void C_GameHowToPlay::update() {
    const bool shown = C_GameStartHint::f_IsShown();
    if (shown && !m_wasShown) {
        m_isFirstRaces = f_IsFirstRaces();
        m_time = 0.0f;
    }
    m_wasShown = shown;
    mh_objHint->setActive(shown && m_isFirstRaces);
    if (mh_objHint->activeSelf()) {
        m_time += engine::Clock::deltaTime();
        f_Animate();
    }
}

void C_GameHowToPlay::f_Animate() {
    const float allIn = kRowDelay + kRowStep * static_cast<float>(mmh_rows.size());
    for (size_t i = 0; i < mmh_rows.size(); ++i) {
        const float begin = kRowDelay + kRowStep * static_cast<float>(i);
        // Row 1 begins at 0.55 seconds; at 0.675 it is half grown, and the easing below makes that
        // scale 0.75.
        const float grown = std::clamp((m_time - begin) / kRowGrow, 0.0f, 1.0f);
        const float scale = 1.0f - (1.0f - grown) * (1.0f - grown);
        mmh_rows[i]->setLocalScale({scale, scale, 1.0f});
    }
    const float pulseTime = std::max(m_time - allIn, 0.0f);
    // With three icons and a pulse time of 2.75 seconds, 2.75 / 1.1 = 2.5: icon 2 is halfway
    // through its pulse, at its peak of 1.18. The modulo below starts again at icon 0 after the
    // last one.
    const auto active = static_cast<size_t>(pulseTime / kPulseSeconds);
    const float phase = std::fmod(pulseTime, kPulseSeconds) / kPulseSeconds;
    for (size_t i = 0; i < mmh_icons.size(); ++i) {
        const bool pulsing = m_time >= allIn && active % mmh_icons.size() == i;
        const float scale = 1.0f + (pulsing ? kPulseGrow * std::sin(phase * kPi) : 0.0f);
        mmh_icons[i]->setLocalScale({scale, scale, 1.0f});
    }
}
