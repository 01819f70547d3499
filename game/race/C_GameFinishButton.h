#pragma once
// One button of the finish screen: a short press animation, then it raises its value on
// the click hub.
#include "engine/core/Component.h"
#include "engine/core/Sequence.h"
#include "game/shell/C_Enums.h"

class C_GameFinishButton : public engine::Component {
public:
    // Designer-set: quit (menu), play (level map) or miss (restart).
    C_Enums::ButtonMenu me_but = C_Enums::ButtonMenu::quit;

    void f_Click();

    engine::Sequence Click();
};
