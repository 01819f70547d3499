/*
 * Refreshes the crystal counter and the distance marker from the state of C_GameCar and
 * C_GameDropCars, rewriting the text only when the sum changes.
 */
#include "game/race/C_GameHud.h"

#include "engine/core/Transform.h"
#include "engine/render/TextLabel.h"
#include "game/race/C_GameCar.h"
#include "game/race/C_GameDropCars.h"

#include <algorithm>
#include <numeric>
#include <string>

int C_GameHud::f_CristalsTaken() {
    const auto& taken = C_GameCar::mc_this->mm_takeCristal;
    return std::accumulate(taken.begin(), taken.end(), 0);
}

float C_GameHud::f_Progress() {
    const float length = C_GameDropCars::m_distanceLevel;
    // A length of 0 gives 0 instead of a division. 250 of 1000 gives 0.25, and distance beyond the
    // length stays at 1, so the marker stops at the flag.
    return length > 0.0f ? std::clamp(C_GameDropCars::m_distanceCur / length, 0.0f, 1.0f) : 0.0f;
}

void C_GameHud::update() {
    const int cristals = f_CristalsTaken();
    if (cristals != m_cristalsShown) {
        m_cristalsShown = cristals;
        mh_cristals->setText(std::to_string(cristals));
    }
    engine::Vec3 position = mh_marker->localPosition();
    position.y = m_markerStartY + (m_markerFinishY - m_markerStartY) * f_Progress();
    mh_marker->setLocalPosition(position);
}
