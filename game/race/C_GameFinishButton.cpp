/*
 * Shrinks the button to 0.92 for 0.13 seconds and raises its click only after that, so the press
 * is seen before anything reacts.
 */
#include "game/race/C_GameFinishButton.h"

#include "engine/core/Transform.h"
#include "game/shell/C_Events.h"

namespace {
constexpr float kPressScale = 0.92f;
constexpr float kPressSeconds = 0.13f;
} // namespace

void C_GameFinishButton::f_Click() {
    startSequence("Click", Click());
}

engine::Sequence C_GameFinishButton::Click() {
    transform().setLocalScale({kPressScale, kPressScale, 1.0f});
    co_await engine::WaitSeconds{kPressSeconds};
    transform().setLocalScale({1.0f, 1.0f, 1.0f});
    C_Events::f_buttonMenuClick(me_but);
}
