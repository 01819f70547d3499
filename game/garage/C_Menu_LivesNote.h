#pragma once
// A note beside the lives of the car on display when its lives cannot win all three
// stars of a level ("1 life: 1 star at most"), as a race's stars are the lives left.
#include "engine/core/Component.h"

namespace engine {
class TextLabel;
}

class C_Menu_LivesNote : public engine::Component {
public:
    // Designer-set.
    engine::TextLabel* mh_text = nullptr;

    void update() override;

private:
    int m_carShown = -1;
};
