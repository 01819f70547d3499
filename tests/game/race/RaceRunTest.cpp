// Whole races on the small race scene, driven through the touch area only.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/progress/C_db.h"
#include "game/race/C_Game.h"
#include "game/race/C_GameCar.h"
#include "game/race/C_GameDropCar.h"
#include "game/race/C_GameDropCars.h"
#include "game/race/C_GameFinish.h"
#include "game/race/C_GamePanelRed.h"
#include "tests/game/race/RaceScene.h"

#include <gtest/gtest.h>

#include <cmath>

using race_test::RaceScene;
using testing_support::TestWorld;

namespace {

// A bot car in the player's lane, close ahead.
bool carAhead() {
    for (const C_GameDropCar* bot : C_GameDropCars::mm_dropCar) {
        if (!bot) {
            continue;
        }
        const float dy = bot->f_GetPosY() - C_GameCar::mc_this->f_GetPosCur().y;
        const bool sameLane = bot->mh_transMain->localPosition().x * C_GameCar::m_carPosSide > 0;
        if (sameLane && dy > 0 && dy < 1.3f) {
            return true;
        }
    }
    return false;
}

// Starts the race and taps to the other side whenever a bot car is close ahead; true once
// the result is shown.
bool drive(RaceScene& _s, int _maxFrames) {
    _s.f_StartRace();
    for (int frame = 0; frame < _maxFrames; ++frame) {
        if (_s.finish->mh_obFinishResult->activeSelf()) {
            return true;
        }
        if (C_Game::me_statusGame == C_Enums::StatusGame::pull && C_GameCar::m_carPosSide != 0 &&
            carAhead()) {
            _s.f_Press();
            _s.f_Release();
        } else {
            _s.t.step();
        }
        const size_t onRoad =
            (C_GameDropCars::mm_dropCar[0] ? 1u : 0u) + (C_GameDropCars::mm_dropCar[1] ? 1u : 0u);
        EXPECT_EQ(C_GameDropCars::ml_dropCarsAll.size() + onRoad, 45u) << frame;
    }
    return false;
}

} // namespace

TEST(RaceRun, ADodgingDriverWinsAndKeepsWhatTheRaceGave) {
    TestWorld t;
    RaceScene s{t};
    s.f_OpenRace(0, 12);
    ASSERT_TRUE(drive(s, 60 * 90));
    ASSERT_TRUE(C_GameFinish::m_isWin);
    EXPECT_GT(C_GameDropCars::m_distanceCur, C_GameDropCars::m_distanceLevel);
    const int lives = s.red->m_stepCur;
    const auto collected = s.car->mm_takeCristal;
    // Items across the lane were picked up while dodging.
    EXPECT_GT(collected[0] + collected[1] + collected[2] + collected[3] + collected[4], 0);
    t.stepSeconds(8.0f);
    EXPECT_EQ(C_db::f_GetLevelData()[0], std::to_string(lives >= 3 ? 3 : lives == 2 ? 2 : 1));
    EXPECT_EQ(C_db::f_GetLevelData()[1], "9");
    for (int color = 0; color < C_Enums::kCristalColorCount; ++color) {
        EXPECT_EQ(C_db::f_GetCristalCount(static_cast<C_Enums::CristalColor>(color)),
                  collected[static_cast<size_t>(color)]);
    }
}
