#pragma once
// The "+" beside a skill bar of the garage: after the press animation it asks the garage
// to train that skill of the car on display.
#include "engine/core/Component.h"
#include "engine/core/Sequence.h"
#include "game/shell/C_Enums.h"

class C_Menu_ButtonSpeedAdd : public engine::Component {
public:
    // Designer-set: the skill this button trains.
    C_Enums::CarSkill me_carSkill = C_Enums::CarSkill::normal;

    void f_Click();
    engine::Sequence Click();
};
