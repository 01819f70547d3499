#pragma once
// One bot car, on the root of a bot-car template: comes down one of the two lanes with
// up to eight items, drives off the top when the player is slow, and goes back to the
// traffic's pool when it leaves the view.
#include "engine/base/ProcessStatic.h"
#include "engine/core/Component.h"
#include "engine/core/Sequence.h"

#include <array>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

class C_GameDropPart;

class C_GameDropCar : public engine::Component {
public:
    static constexpr int kDropPartCount = 12;

    // Designer-set: the crash effect (hidden in the template), the moving transform, the
    // car body and the item slots (0-3 either lane, 4-7 right lane only, 8-11 left only).
    engine::GameObject* mh_objEffectPoke = nullptr;
    engine::Transform* mh_transMain = nullptr;
    engine::Transform* mh_transCarOnly = nullptr;
    std::array<C_GameDropPart*, kDropPartCount> mmh_dropPart{};
    // -1 left lane, +1 right lane.
    float m_isSideLeft = -1.0f;
    // Pool index, also the object's name.
    int m_index = 0;
    // 1.1 x the number of levels.
    static inline engine::ProcessStatic<int> m_maxProcent{0};

    void f_Init(int _indexCar);
    // Puts the car on the road in a random lane.
    void f_ActiveOn();
    // Takes the car off the road and parks it.
    void f_ActiveOff();
    int f_GetIndex() const;
    float f_GetPosY() const;
    // Chooses and shows the items for the car's lane.
    void f_ShowRndDropPart();
    // The player hit this car: the body gives way to the crash effect.
    void f_CarPoke();

private:
    engine::Sequence PullDropItem();
    void f_CarPosMaxTop();
    void f_CarPosMaxDown();
    void ShowRndDropPart(int _stepAdd);
    void StopPoke();
};
