/*
 * Runs the carousel on two indexes: m_carPrevire for the car on display and m_carActive for the
 * one to race, which follows a move only onto an unlocked car. A move updates the indexes first;
 * CarShow then shrinks the old preview, grows the new one and refreshes arrows, lock, buttons and
 * skills. Further moves are turned away through m_isCarShow until the new car is fully shown. The
 * indexes outlive a garage visit, so f_Init reads the stored car only on the first.
 */
#include "game/garage/C_Menu_Cars.h"

#include "engine/base/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/garage/C_Menu.h"
#include "game/garage/C_Menu_CarPreview.h"
#include "game/garage/C_Menu_UI_Skills.h"
#include "game/progress/C_db.h"

namespace {
// Steps per second, so a hide lasts 1 / 1.44, about 0.7 seconds.
constexpr float kHideRate = 1.44f;
constexpr float kLockRate = 1.34f;
constexpr float kLockDegrees = 21.0f;
constexpr float kCarOpenSeconds = 1.0f;
} // namespace

void C_Menu_Cars::f_Init() {
    mc_this = this;
    mh_objLock->setActive(false);
    for (C_Menu_CarPreview* preview : mmc_carsPreview) {
        preview->f_Hide();
    }
    if (m_firstStart) {
        // The saved file may name a car that does not exist; the first car is always there.
        const int stored = C_db::f_GetCarActive();
        startSequence("CarShow", CarShow(f_IsCarIndex(stored) ? stored : 0));
        m_firstStart = false;
    } else {
        // An arrow pressed while the garage faded out may have left the display on
        // another car; the garage comes back on the active one.
        m_carPrevire = m_carActive;
        startSequence("CarShow", CarShow(m_carActive));
    }
    // The panel shows the car's skills while it grows in, not only once it is shown.
    C_Menu::mc_this->mc_UISkills->f_SetData(m_carPrevire);
}

void C_Menu_Cars::f_CarChangeShow(int _indexForward) {
    if (m_isCarShow) {
        return;
    }
    const int last = static_cast<int>(mmc_carsPreview.size()) - 1;
    // Moves left stop at car 0 and moves right at the last one; the display does not wrap round.
    if (_indexForward < 0 ? m_carPrevire < 1 : m_carPrevire >= last) {
        return;
    }
    // A saved file with cars unlocked out of order can ask for a jump past the ends.
    if (!f_IsCarIndex(m_carPrevire + _indexForward)) {
        // With 15 previews, car 14 active and car 3 on display, the jump is 12 and would land on
        // 15.
        return;
    }
    m_carPrevire += _indexForward;
    if (!C_db::f_IsCarLock(m_carPrevire)) {
        f_SetCarActive(m_carPrevire);
    }
    // Hidden for the whole change; f_IsCarLock shows it again at the end if the new car is locked.
    mh_objLock->setActive(false);
    startSequence("CarShow", CarShow(m_carPrevire));
}

void C_Menu_Cars::f_GoTo_CarLockFirst() {
    // The step is relative to the car on display: with 4 active and 9 shown it is -4, which lands
    // on 5.
    f_CarChangeShow(m_carActive - m_carPrevire + 1);
}

void C_Menu_Cars::f_IsButChangeVisible() {
    const int last = static_cast<int>(mmc_carsPreview.size()) - 1;
    C_Menu::mc_this->mh_objButLeft->setActive(m_carPrevire != 0);
    C_Menu::mc_this->mh_objButRigth->setActive(m_carPrevire != last);
}

void C_Menu_Cars::f_IsCarLock() {
    // Exactly one of the three buttons ends up active: play for an unlocked car, otherwise one of
    // the other two by isLeftOpen.
    const bool isLock = C_db::f_IsCarLock(m_carPrevire);
    const bool isLeftOpen = C_db::f_IsCarLeftOpen(m_carPrevire);
    mh_objLock->setActive(isLock);
    mh_objButPlay->setActive(!isLock);
    mh_objButBuyCar->setActive(isLock && !isLeftOpen);
    mh_objButCarOpenLeft->setActive(isLock && isLeftOpen);
}

void C_Menu_Cars::f_LockActive() {
    stopSequence("LockActive");
    startSequence("LockActive", LockActive());
}

void C_Menu_Cars::f_CarOpen() {
    C_db::f_CarOpen(m_carPrevire, false);
}

void C_Menu_Cars::f_CarOpenEffect() {
    startSequence("CarOpenEffect", CarOpenEffect());
}

engine::Sequence C_Menu_Cars::CarShow(int _indexCar) {
    m_isCarShow = true;
    if (mc_carActive) {
        // CarHide works on mc_carActive, so the pointer may move to the new preview only after the
        // hide has finished.
        co_await startSequence("CarHide", CarHide());
        mc_carActive = mmc_carsPreview[static_cast<size_t>(_indexCar)];
    } else {
        // With nothing on display there is nothing to shrink, and both indexes take the requested
        // car.
        m_carActive = _indexCar;
        m_carPrevire = m_carActive;
        mc_carActive = mmc_carsPreview[static_cast<size_t>(m_carActive)];
    }
    float step = 0.0f;
    mc_carActive->f_Show();
    while (step < 1.0f) {
        step += engine::Clock::deltaTime();
        f_SetCarScale(mac_show.evaluate(step));
        co_await engine::NextFrame{};
    }
    f_SetCarScale(1.0f);
    m_isCarShow = false;
    f_IsButChangeVisible();
    f_IsCarLock();
    C_Menu::mc_this->mc_UISkills->f_SetData(m_carPrevire);
}

engine::Sequence C_Menu_Cars::CarHide() {
    float step = 0.0f;
    do {
        step += engine::Clock::deltaTime() * kHideRate;
        f_SetCarScale(mac_hide.evaluate(step));
        co_await engine::NextFrame{};
    } while (step < 1.0f);
    f_SetCarScale(0.0f);
    mc_carActive->f_Hide();
}

engine::Sequence C_Menu_Cars::LockActive() {
    float step = 0.0f;
    do {
        step += engine::Clock::deltaTime() * kLockRate;
        // The last value stays as the lock's angle, so the curve must end at 0 for it to hang
        // straight.
        mh_transLock->setLocalRotationZ(mac_lockActive.evaluate(step) * kLockDegrees);
        co_await engine::NextFrame{};
    } while (step < 1.0f);
}

engine::Sequence C_Menu_Cars::CarOpenEffect() {
    mh_objLock->setActive(false);
    mh_objButBuyCar->setActive(false);
    mh_objButPlay->setActive(true);
    // Set before the wait, so the new car is active at once.
    f_SetCarActive(m_carPrevire);
    co_await engine::WaitSeconds{kCarOpenSeconds};
}

bool C_Menu_Cars::f_IsCarIndex(int _indexCar) const {
    return _indexCar >= 0 && _indexCar < static_cast<int>(mmc_carsPreview.size());
}

void C_Menu_Cars::f_SetCarActive(int _indexCar) {
    if (m_carActive != _indexCar) {
        m_carActive = _indexCar;
        C_db::f_SetCarActive(_indexCar);
    }
}

void C_Menu_Cars::f_SetCarScale(float _scale) {
    mc_carActive->sh_trans()->setLocalScale({_scale, _scale, 1.0f});
}
