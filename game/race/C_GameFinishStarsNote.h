#pragma once
// The line under a won race's stars that says what they are: the lives left ("3 lives
// left: 3 stars").
#include "engine/core/Component.h"

namespace engine {
class TextLabel;
}

class C_GameFinishStarsNote : public engine::Component {
public:
    // Designer-set.
    engine::TextLabel* mh_text = nullptr;

    void update() override;
};
