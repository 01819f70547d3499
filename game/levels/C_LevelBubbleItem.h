#pragma once
// One rising bubble of the level map: it rises at its own speed, sways sideways in step
// with every other bubble, wobbles between wide and tall, and removes itself near the
// top of the view.
#include "engine/core/Component.h"

namespace engine {
class Transform;
}

class C_LevelBubbleItem : public engine::Component {
public:
    // Designer-set in the template: the bubble's own transform.
    engine::Transform* mh_trans = nullptr;

    // Rising speed, world units per second.
    float m_speedUp = 0.0f;
    // Amplitude of the sideways sway.
    float m_movingX = 0.0f;
    // Local x around which the bubble sways.
    float m_posStartX = 0.0f;
    // Wobble amplitude, negative.
    float m_scale = 0.0f;
    // Current wobble value, between m_scale and -m_scale.
    float m_scaleTemp = 0.0f;
    // True while the wobble value grows.
    bool m_isScaleX = true;

    void start() override;
    void update() override;

private:
    void f_Wobble();
    void f_SetScale(float _wobble);
};
