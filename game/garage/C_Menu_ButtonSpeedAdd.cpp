/*
 * Shrinks the button for a moment, restores it and passes its skill to the garage.
 */
#include "game/garage/C_Menu_ButtonSpeedAdd.h"

#include "engine/core/Transform.h"
#include "game/garage/C_Menu.h"
#include "game/shell/C_Constants.h"

void C_Menu_ButtonSpeedAdd::f_Click() {
    startSequence("Click", Click());
}

engine::Sequence C_Menu_ButtonSpeedAdd::Click() {
    constexpr float scale = C_Constants::kPressScale;
    transform().setLocalScale({scale, scale, 1.0f});
    co_await engine::WaitSeconds{C_Constants::kPressSeconds};
    transform().setLocalScale({1.0f, 1.0f, 1.0f});
    // Needs C_Menu::mc_this to be set by the time the wait ends.
    C_Menu::mc_this->f_OnButAdd(me_carSkill);
}
