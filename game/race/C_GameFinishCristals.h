#pragma once
// The crystals a won race brought in, one count per colour, shown on the finish screen
// with the win label.
#include "engine/core/Component.h"

#include <vector>

namespace engine {
class TextLabel;
}

class C_GameFinishCristals : public engine::Component {
public:
    // Designer-set: one label per crystal colour, in the order of C_Enums::CristalColor.
    std::vector<engine::TextLabel*> mmh_text;

    void update() override;
};
