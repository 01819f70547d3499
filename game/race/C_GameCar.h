#pragma once
// The player car: its speed model (advanced by the road every frame), its side of the
// road and the side change, the model and skills of the active car, and the crystals
// collected in this race. The car stays at a fixed height on the screen; the road and
// the traffic move past it.
#include "engine/base/Math.h"
#include "engine/base/ProcessStatic.h"
#include "engine/core/AnimationCurve.h"
#include "engine/core/Sequence.h"
#include "game/shell/A_Scena.h"
#include "game/shell/C_Enums.h"

#include <array>
#include <vector>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

class C_GameCar : public A_Scena {
public:
    static inline engine::ProcessStatic<C_GameCar*> mc_this{nullptr};

    // Designer-set: the car's root (x: side, y: height on the screen) and one model per
    // car number.
    engine::Transform* mh_trans = nullptr;
    std::vector<engine::GameObject*> mh_cars;
    // The shown model, tilted during a side change.
    engine::Transform* mh_transCar = nullptr;

    // The active car's skills, in the units of the skill records.
    static inline engine::ProcessStatic<float> m_carSpeedNormal{0.0f};
    static inline engine::ProcessStatic<float> m_carSpeedUp{0.0f};
    static inline engine::ProcessStatic<float> m_carSpeedDown{0.0f};
    static inline engine::ProcessStatic<float> m_carSpeedRot{0.0f};
    static inline engine::ProcessStatic<float> m_speedCur{0.0f};
    // -1 left, +1 right, 0 while a side change runs.
    static inline engine::ProcessStatic<float> m_carPosSide{0.0f};
    // Distance of each side from the road's centre line.
    static constexpr float m_posSideWidth = 0.34f;

    // Designer-set: sideways course (-1 to +1) and tilt of a side change over its progress.
    engine::AnimationCurve mac_carPovorotWidth;
    engine::AnimationCurve mac_carPovorotRot;

    // Accelerating (true) or braking (false).
    static inline engine::ProcessStatic<bool> m_isSpeedUp{false};
    // Crystals collected in this race, by colour.
    std::array<int, C_Enums::kCristalColorCount> mm_takeCristal{};

    void f_Init() override;
    // Shows the active car and loads its skills; the car's own object keeps its activation.
    A_Scena* f_ActiveOn() override;
    // A new race position on a random side, standing.
    void f_Reset() override;
    // Hides the active car's model; the car's own object keeps its activation.
    void f_ActiveOff() override;

    // One step of the driving speed model.
    void f_SpeedUp_Down();
    // One step of the rolling out after the race ended.
    void f_SpeedDownForFinish();
    // Keeps the car at its height for a camera of that orthographic size.
    void f_UpdateCarPos(float _cameraSize);
    // Asks for a side change; ignored while one runs.
    void f_Povorot();
    void f_AddCristal(C_Enums::CristalColor _color);
    // Adds this race's crystals to the player's (a won race only).
    void f_AddCristalInPlayer();
    engine::Vec3 f_GetPosCur() const;
    float f_GetSpeedCurWorld() const;
    float f_GetSpeedCurLocal() const;
    bool f_IsSpeedMax() const;
    void f_Pull();

    engine::Sequence Povorot();

private:
    // The record f_LoadSkill reads, four times before every race: its storage is kept.
    static inline engine::ProcessStatic<std::vector<std::string>> ml_skillRecord;

    static float f_LoadSkill(C_Enums::CarSkill _skill, int _idCar);
    engine::GameObject* f_GetModel(int _idCar) const;
    void f_SetSideX(float _x);
};
