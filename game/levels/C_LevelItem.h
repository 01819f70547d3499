#pragma once
// One level tile of the level map: shows its level as locked, open or won with stars,
// and starts the race on a tap. The selected level lives here: the race reads it for the
// road's look and the level's length, and the progress store records its stars.
#include "engine/base/ProcessStatic.h"
#include "engine/core/Component.h"
#include "engine/core/Sequence.h"

#include <array>

namespace engine {
class SpriteRenderer;
}

class C_LevelItem : public engine::Component {
public:
    static constexpr int kStarCount = 3;
    // The level value of a locked level; any other value is playable.
    static constexpr int kLocked = 0;
    // The level value of an open level that has not been won yet.
    static constexpr int kOpen = 9;

    // Designer-set: the tile's button (animated on a press), its panel and its stars.
    engine::SpriteRenderer* mh_but = nullptr;
    engine::SpriteRenderer* mh_panel = nullptr;
    std::array<engine::SpriteRenderer*, kStarCount> mh_star{};

    // 0-based index of the level chosen last.
    static inline engine::ProcessStatic<int> m_levelSelected{0};

    int m_levelIndex = 0;
    // The level's value from the level data: 0 locked, 9 open, 1 to 3 won stars.
    int m_isLock = kLocked;

    // Shows level _levelIndex with its level value on the tile.
    void f_Set(int _levelIndex, int _isLock);
    // A tap on the tile (also passed on by the race screen for colliders tagged "but").
    // Locked tiles ignore it.
    void f_Click();

    engine::Sequence Click();

private:
    void f_SetStars(int _countOn);
};
