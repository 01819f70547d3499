#pragma once
// The player car's trigger: collects crystals and diamonds, takes crashes with bot cars
// (a life lost, hard braking and a short protection) and ends the race at the finish
// line (touched, or passed within one frame) or at the last life.
#include "engine/base/ProcessStatic.h"
#include "engine/core/Component.h"
#include "engine/core/Sequence.h"

class C_GameDropPart;

class C_GameCarActive : public engine::Component {
public:
    // Braking factor: 1, and harder while a crash is being taken.
    static inline engine::ProcessStatic<float> m_speedDown{1.0f};
    // Crash protection: bot cars are ignored while it lasts.
    static inline engine::ProcessStatic<bool> m_isPoke{false};

    // Protection off, braking factor 1, accelerating.
    static void f_Reset();

    void onTriggerEnter2D(engine::Collider2D& other) override;
    // A finish line that passed the car between two frames without touching it in either
    // (a long frame at high speed) counts as reached.
    void update() override;

    // Taking a crash.
    engine::Sequence Poke();

private:
    void f_TakeDropPart(C_GameDropPart& _part);
    void f_TakeCarPoke(engine::GameObject& _carBot);
    void f_TakeFinish();

    // The finish line was shown and wholly above the car in the last frame.
    bool m_isFinishLineAbove = false;
};
