#pragma once
// The number of the level a tile shows (1 to 60): large on the button of an open level,
// small above the lock of a locked one.
#include "engine/core/Component.h"

namespace engine {
class TextLabel;
}

class C_LevelItem;

class C_LevelItemNumber : public engine::Component {
public:
    // Designer-set: the tile and its two labels.
    C_LevelItem* mc_item = nullptr;
    engine::TextLabel* mh_textOpen = nullptr;
    engine::TextLabel* mh_textLocked = nullptr;

    void update() override;

private:
    int m_levelShown = -1;
};
