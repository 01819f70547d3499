/*
 * Drives the race from one sequence, Pull, which runs frame by frame while the shared game status
 * says pull and then, after a finish, until the car stands. The car's speed is the common input:
 * zoom, road scroll and the car's position all follow from it in f_UpdateFrame. f_ActiveOn must
 * have chosen a scenery before f_Pull, which uses it without a check.
 */
#include "game/race/C_GameRoad.h"

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/levels/C_LevelItem.h"
#include "game/progress/C_dbText.h"
#include "game/race/C_Game.h"
#include "game/race/C_GameCar.h"
#include "game/race/C_GameDropCars.h"
#include "game/race/C_GameFinish.h"
#include "game/race/C_GamePanel.h"
#include "game/race/C_GameRoadType.h"
#include "game/shell/C_Constants.h"

#include <string>

namespace {
// Extra camera half-height at speed coefficient 1.
constexpr float kZoomOut = 1.5f;

std::string statusName(C_Enums::StatusGame _status) {
    switch (_status) {
    case C_Enums::StatusGame::wait:
        return "wait";
    case C_Enums::StatusGame::pull:
        return "pull";
    case C_Enums::StatusGame::finish:
        return "finish";
    case C_Enums::StatusGame::poke:
        return "poke";
    }
    return std::to_string(static_cast<int>(_status));
}
} // namespace

void C_GameRoad::f_Init() {
    mc_this = this;
}

A_Scena* C_GameRoad::f_ActiveOn() {
    // The looks repeat every three levels: index 7 gives 7 % 3 = 1, the second look.
    m_roadIndexActive = C_LevelItem::m_levelSelected % kRoadTypeCount;
    const auto index = static_cast<size_t>(m_roadIndexActive);
    mh_render->setMaterial(mp_matRoad[index]);
    f_ShowRoadMetr();
    // Set before f_Reset, so that the reset reaches the newly chosen scenery.
    mc_roadType = mmc_roadType[index]->f_GetThis();
    f_Reset();
    return this;
}

void C_GameRoad::f_Reset() {
    f_SetCameraSize(1.0f);
    // No scenery is chosen until the first activation, yet a reset may come earlier.
    if (mc_roadType) {
        mc_roadType->f_Reset();
    }
}

void C_GameRoad::f_ActiveOff() {
    if (mc_roadType) {
        mc_roadType->f_Hide();
    }
}

void C_GameRoad::f_Pull() {
    mc_roadType->f_Reset();
    // Ends a clock that is still running, as two would advance the car and scroll the road twice a
    // frame.
    stopSequence("Pull");
    m_roadMetr = 0.0f;
    f_SetCameraSize(1.0f);
    startSequence("Pull", Pull());
}

float C_GameRoad::f_GetCameraSize() const {
    return mh_cameraMain->orthographicSize();
}

engine::Sequence C_GameRoad::Pull() {
    while (C_Game::me_statusGame == C_Enums::StatusGame::pull) {
        C_GameCar::mc_this->f_SpeedUp_Down();
        f_UpdateFrame();
        C_GameDropCars::mc_this->f_AddDistans(mc_roadType->f_Moving());
        co_await engine::NextFrame{};
    }
    engine::Log::debug(statusName(C_Game::me_statusGame) + "  <>  " +
                       C_dbText::f_ToText(C_GameCar::m_speedCur));
    // Only a finish rolls out; with another status, such as poke, the finish screen opens at once.
    // Traffic gets no more distance here.
    while (C_Game::me_statusGame == C_Enums::StatusGame::finish && C_GameCar::m_speedCur > 0.0f) {
        C_GameCar::mc_this->f_SpeedDownForFinish();
        f_UpdateFrame();
        co_await engine::NextFrame{};
    }
    C_GameFinish::mc_this->f_ActiveOn();
}

void C_GameRoad::f_UpdateFrame() {
    const float speed = C_GameCar::m_speedCur;
    // At speed 125 the coefficient is 0.5, so the size is 1 + 1.5 * 0.5 = 1.75.
    f_SetCameraSize(1.0f + kZoomOut * speed / C_Constants::kSpeedWorldMax);
    m_roadMetr += engine::Clock::deltaTime() * m_speedRoadWorld * speed;
    f_ShowRoadMetr();
    C_GameCar::mc_this->f_UpdateCarPos(f_GetCameraSize());
}

void C_GameRoad::f_ShowRoadMetr() {
    mh_render->material().textureOffset = {0.0f, m_roadMetr};
}

void C_GameRoad::f_SetCameraSize(float _size) {
    mh_cameraMain->setOrthographicSize(_size);
    C_GamePanel::mc_this->f_UpdatePanelPos(_size);
}
