#pragma once
// Sits on an effect template and removes the spawned effect when its lifetime is up.
#include "engine/core/Component.h"

class C_EffectTimerHide : public engine::Component {
public:
    // Designer-set lifetime in seconds.
    float m_period = 0.0f;

    void start() override;
    void update() override;

private:
    float m_timer = 0.0f;
};
