#pragma once
// The garage's car carousel: shows one car at a time, steps through the cars with the
// arrows, shows the lock and the buttons that fit the car on display, and opens a car
// once it is bought. The active car lives here: the race drives it and gives it its
// lives. Whenever the car on display is unlocked, it is the active car.
#include "engine/base/ProcessStatic.h"
#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Sequence.h"

#include <vector>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

class C_Menu_CarPreview;

class C_Menu_Cars : public engine::Component {
public:
    static inline engine::ProcessStatic<C_Menu_Cars*> mc_this{nullptr};

    // Designer-set: the lock over a locked car (its transform shakes), the three buttons
    // that depend on the car on display, one preview per car, and the curves of a car
    // growing in and shrinking out and of the lock's shake.
    engine::Transform* mh_transLock = nullptr;
    engine::GameObject* mh_objLock = nullptr;
    engine::GameObject* mh_objButPlay = nullptr;
    engine::GameObject* mh_objButBuyCar = nullptr;
    engine::GameObject* mh_objButCarOpenLeft = nullptr;
    std::vector<C_Menu_CarPreview*> mmc_carsPreview;
    engine::AnimationCurve mac_show;
    engine::AnimationCurve mac_hide;
    engine::AnimationCurve mac_lockActive;

    // The car on display (0 to 14).
    static inline engine::ProcessStatic<int> m_carPrevire{0};
    // Number (0 to 14) of the car the race runs with.
    static inline engine::ProcessStatic<int> m_carActive{0};
    // The preview on display; null until the first show.
    static inline engine::ProcessStatic<C_Menu_CarPreview*> mc_carActive{nullptr};
    // True while a car change (hide, then show) runs.
    static inline engine::ProcessStatic<bool> m_isCarShow{false};

    // Hides every preview and shows the active car (the stored one on the first call)
    // with its skills at once; its lock and buttons follow once it is shown.
    void f_Init();
    // Moves the display by _indexForward cars; ignored during a change and past the ends.
    void f_CarChangeShow(int _indexForward);
    // Moves the display to the car right of the active one, the first locked car.
    void f_GoTo_CarLockFirst();
    void f_IsButChangeVisible();
    void f_IsCarLock();
    // Shakes the lock, from the beginning if it shakes already.
    void f_LockActive();
    // Stores the car on display as unlocked.
    void f_CarOpen();
    // Switches the garage to the car just bought.
    void f_CarOpenEffect();

    engine::Sequence CarShow(int _indexCar);
    engine::Sequence CarHide();
    engine::Sequence LockActive();
    engine::Sequence CarOpenEffect();

private:
    bool f_IsCarIndex(int _indexCar) const;
    void f_SetCarScale(float _scale);
    // A change of the active car is stored at once; the first show takes it from the store.
    static void f_SetCarActive(int _indexCar);

    static inline engine::ProcessStatic<bool> m_firstStart{true};
};
