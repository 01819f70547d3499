#pragma once
// Ends a bot car's crash effect: it shows for a moment after the crash and is gone at
// once when the car's body is back, so a recycled bot car never comes down still burning.
#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace content {

class CrashEffectHide : public engine::Component {
public:
    // Designer-set: the car's body, and how long the effect shows in seconds.
    engine::GameObject* m_body = nullptr;
    float m_period = 0.6f;

    void update() override;

private:
    float m_shown = 0.0f;
};

} // namespace content
