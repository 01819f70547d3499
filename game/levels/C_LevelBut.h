#pragma once
// One of the level map's other buttons (back and the two page arrows): a short press
// animation, then it raises its value on the click hub.
#include "engine/core/Component.h"
#include "engine/core/Sequence.h"
#include "game/shell/C_Enums.h"

class C_LevelBut : public engine::Component {
public:
    // Designer-set: quit (back), left or rigth (page arrows).
    C_Enums::ButtonMenu me_batton = C_Enums::ButtonMenu::quit;

    void f_Click();

    engine::Sequence Click();
};
