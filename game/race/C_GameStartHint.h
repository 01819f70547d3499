#pragma once
// The hint of a race that waits for its start: shown until the first touch starts the
// car, and again when the race is restarted.
#include "engine/core/Component.h"

namespace engine {
class TextLabel;
}

class C_GameStartHint : public engine::Component {
public:
    // Designer-set: the hint's text.
    engine::TextLabel* mh_text = nullptr;

    void update() override;
};
