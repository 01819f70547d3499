#pragma once
// A skill bar of the garage panel, beside the skill's "+" button.
#include "game/garage/A_Menu_ProgressItem.h"

namespace engine {
class SpriteRenderer;
}

class C_Menu_ProgressItem : public A_Menu_ProgressItem {
public:
    // Designer-set: the picture of the skill's "+" button.
    engine::SpriteRenderer* mh_spRenButAdd = nullptr;
};
