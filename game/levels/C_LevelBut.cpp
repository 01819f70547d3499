/*
 * Shrinks or grows the button to the press scale for a moment, restores it, and only then raises
 * the click, so the animation is seen before the screen reacts.
 */
#include "game/levels/C_LevelBut.h"

#include "engine/core/Transform.h"
#include "game/shell/C_Constants.h"
#include "game/shell/C_Events.h"

void C_LevelBut::f_Click() {
    startSequence("Click", Click());
}

engine::Sequence C_LevelBut::Click() {
    transform().setLocalScale({C_Constants::kPressScale, C_Constants::kPressScale, 1.0f});
    co_await engine::WaitSeconds{C_Constants::kPressSeconds};
    transform().setLocalScale({1.0f, 1.0f, 1.0f});
    C_Events::f_buttonMenuClick(me_batton);
}
