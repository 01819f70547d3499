#pragma once
// Sits on an effect template and removes the spawned effect when its lifetime is up. An
// effect that the effector keeps for showing again is hidden instead.
#include "engine/core/Component.h"

class C_EffectTimerHide : public engine::Component {
public:
    // Designer-set lifetime in seconds.
    float m_period = 0.0f;
    // Set by the effector on the effects it keeps: hidden, not removed, when time is up.
    bool m_keep = false;

    // A kept effect shown again lives a full lifetime from now.
    void f_Restart();

    void start() override;
    void update() override;

private:
    void f_End();

    float m_timer = 0.0f;
};
