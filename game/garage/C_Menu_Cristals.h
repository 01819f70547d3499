#pragma once
// The player's crystals in the garage: one count per colour, kept up to date with the
// progress store while the garage shows (a purchase or a training lowers them at once).
#include "engine/core/Component.h"

#include <vector>

namespace engine {
class TextLabel;
}

class C_Menu_Cristals : public engine::Component {
public:
    // Designer-set: one label per crystal colour, in the order of C_Enums::CristalColor.
    std::vector<engine::TextLabel*> mmh_text;

    void update() override;
};
