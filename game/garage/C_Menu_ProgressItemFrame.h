#pragma once
// The skill bar inside the training frame, with the skill's name, its full-length value
// and the gain of one training step.
#include "game/garage/A_Menu_ProgressItem.h"
#include "game/shell/C_Enums.h"

namespace engine {
class TextLabel;
}

class C_Menu_ProgressItemFrame : public A_Menu_ProgressItem {
public:
    // Designer-set.
    engine::TextLabel* mh_textStatic = nullptr;
    engine::TextLabel* mh_textStaticName = nullptr;
    engine::TextLabel* mh_textvalueAdd = nullptr;

    // Fills the labels and the bar from the record of that skill of the car on display;
    // true while the skill has training steps left.
    bool f_SetTextData(C_Enums::CarSkill _carSkill);
};
