#pragma once
// The hint of a race that waits for its start, with the number of the level: shown until
// the first touch starts the car, and again when the race is restarted; hidden while the
// race is paused.
#include "engine/core/Component.h"

namespace engine {
class TextLabel;
}

class C_GameStartHint : public engine::Component {
public:
    // Designer-set: the hint's text and the level's ("LEVEL 7").
    engine::TextLabel* mh_text = nullptr;
    engine::TextLabel* mh_level = nullptr;

    // The race waits for its first touch and is not paused.
    static bool f_IsShown();

    void update() override;

private:
    int m_levelShown = -1;
};
