/*
 * Keeps track of the frame shown last and passes close requests to it, dropping the pointer when
 * closing begins while the container stays active until f_HideFrames.
 */
#include "game/garage/C_Menu_Frames.h"

#include "engine/core/GameObject.h"
#include "game/garage/C_Menu_BaseFrame.h"

void C_Menu_Frames::f_Init() {
    mc_this = this;
    mc_frameCarBuy->f_Init();
    mc_frameTraining->f_Init();
    gameObject().setActive(false);
}

void C_Menu_Frames::f_Show(C_Menu_BaseFrame* _frameActive) {
    mc_frameActive = _frameActive;
    gameObject().setActive(true);
}

void C_Menu_Frames::f_HideFrames() {
    gameObject().setActive(false);
}

void C_Menu_Frames::f_CloseAtOnce() {
    // Both frames are closed, not just the active one: after a background tap the pointer is
    // already null although that frame may still be hiding.
    for (C_Menu_BaseFrame* frame : {mc_frameCarBuy, mc_frameTraining}) {
        frame->f_CloseAtOnce();
    }
    mc_frameActive = nullptr;
    f_HideFrames();
}

void C_Menu_Frames::f_HideFrameActive(bool _isBuyCarIsEffect) {
    if (!mc_frameActive || mc_frameActive->m_status != C_Enums::FrameStatus::open) {
        return;
    }
    switch (mc_frameActive->me_frameType) {
    case C_Enums::FrameType::buyCar:
        mc_frameActive->f_Hide(_isBuyCarIsEffect);
        break;
    case C_Enums::FrameType::training:
        mc_frameActive->f_Hide();
        break;
    default:
        break;
    }
    mc_frameActive = nullptr;
}

// Compares first, so a frame that goes away cannot clear the entry of the other one.
void C_Menu_Frames::f_Forget(const C_Menu_BaseFrame* _frame) {
    if (mc_frameActive == _frame) {
        mc_frameActive = nullptr;
    }
}
