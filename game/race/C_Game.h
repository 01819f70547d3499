#pragma once
// The race screen: owns the race's parts (panels, road, player car, traffic, finish
// screen), resets them for a new race, turns touches on the touch area into the race's
// start, tap (side change) and hold (braking), and keeps the race status.
#include "engine/base/ProcessStatic.h"
#include "game/shell/A_Scena.h"
#include "game/shell/C_Enums.h"

namespace engine {
class BoxCollider;
class GameObject;
} // namespace engine

class C_GamePanel;
class C_GameRoad;
class C_GameCar;
class C_GameDropCars;
class C_GameFinish;

class C_Game : public A_Scena {
public:
    static inline engine::ProcessStatic<C_Game*> mc_this{nullptr};

    // Designer-set: the race's parts and the touch area (tagged "but2"), which is enabled
    // while the race can be started or driven.
    C_GamePanel* mc_panel = nullptr;
    C_GameRoad* mc_road = nullptr;
    C_GameCar* mc_car = nullptr;
    C_GameDropCars* mc_dropCars = nullptr;
    C_GameFinish* mc_finish = nullptr;
    engine::BoxCollider* mh_boxStart = nullptr;

    static inline engine::ProcessStatic<C_Enums::StatusGame> me_statusGame{
        C_Enums::StatusGame::wait};
    // Game time at which the pending press began.
    static inline engine::ProcessStatic<float> m_ClickPeriod{0.34f};
    // A press on the touch area is pending and may still end as a tap.
    static inline engine::ProcessStatic<bool> m_isClick{false};

    void f_Init() override;
    A_Scena* f_ActiveOn() override;
    void f_Reset() override;
    void f_ActiveOff() override;

    void update() override;

    // Starts the race.
    void f_Pull();
    // The car crossed the finish line.
    void f_FinishOK();
    // The car lost its last life.
    void f_FinishEND();
    // Ends the race and keeps the outcome as it is.
    void f_FinishPoke();

private:
    void f_OnPress();
    void f_OnTouchArea();
};
