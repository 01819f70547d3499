#pragma once
// Roadside scenery made of two pieces that scroll down past the car and jump back up
// when they have left the view, so that they keep following each other.
#include "engine/base/ProcessStatic.h"
#include "engine/core/Component.h"

namespace engine {
class Transform;
}

class C_GameRoadType;

class A_GameRoadPart : public engine::Component {
public:
    // Designer-set: the two pieces, laid out 20 units apart.
    engine::Transform* mh_trans_A = nullptr;
    engine::Transform* mh_trans_B = nullptr;
    // The vertical move of the last frame in world units (negative: downwards).
    static inline engine::ProcessStatic<float> m_widthMetr{0.0f};

    virtual C_GameRoadType* f_GetThis() = 0;
    // Shows the scenery with its pieces back at their start.
    virtual void f_Reset();
    // Moves both pieces for this frame; returns the distance driven in it.
    virtual float f_Moving();
    virtual void f_Hide() = 0;

    // The per-frame step of a bot car that the road's move gives.
    static float f_GetSpeedCarBot();

private:
    static void f_MovePiece(engine::Transform& _piece);
};
