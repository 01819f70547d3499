#pragma once
// The container of the garage's two pop-up frames and of the dimming background behind
// them. It is active exactly while a frame shows, is open or hides; a tap on the
// background closes the open frame.
#include "engine/base/ProcessStatic.h"
#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"

namespace engine {
class SpriteRenderer;
}

class C_Menu_BaseFrame;

class C_Menu_Frames : public engine::Component {
public:
    static inline engine::ProcessStatic<C_Menu_Frames*> mc_this{nullptr};

    // Designer-set: the black background whose alpha the frames drive, the two frames,
    // and the curve of a frame's scale and slide over its step from 0 to 1.
    engine::SpriteRenderer* mh_fon = nullptr;
    C_Menu_BaseFrame* mc_frameCarBuy = nullptr;
    C_Menu_BaseFrame* mc_frameTraining = nullptr;
    engine::AnimationCurve mac_show;

    // Initialises both frames, then hides the container.
    void f_Init();
    // A frame starts to show.
    void f_Show(C_Menu_BaseFrame* _frameActive);
    // A frame has finished hiding.
    void f_HideFrames();
    // Leaving the garage ends every frame at once: their animations stop with the screen,
    // and a frame left half-shown would cover the garage when it comes back.
    void f_CloseAtOnce();
    // Closes the frame shown last if it is fully open; anything else is ignored.
    void f_HideFrameActive(bool _isBuyCarIsEffect);

    // The frame shown last; null after a background tap closed it.
    static C_Menu_BaseFrame* f_GetFrameActive() { return mc_frameActive; }
    // A frame that goes away is no longer the frame shown last.
    static void f_Forget(const C_Menu_BaseFrame* _frame);

private:
    static inline engine::ProcessStatic<C_Menu_BaseFrame*> mc_frameActive{nullptr};
};
