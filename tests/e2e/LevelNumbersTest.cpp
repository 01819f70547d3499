// The level map in the real game shows every tile's level number, on every page, and the
// page's levels beside its dots.
#include "tests/e2e/E2eGame.h"

#include "content/scene/SceneNames.h"
#include "engine/core/GameObject.h"
#include "engine/render/TextLabel.h"
#include "engine/world/World.h"
#include "game/levels/C_LevelControler.h"
#include "game/levels/C_LevelItemNumber.h"
#include "game/levels/C_LevelPageRange.h"

#include <gtest/gtest.h>

#include <string>

namespace {

namespace names = content::names;
using e2e::E2eGame;

TEST(LevelNumbers, EveryTileOfEveryPageShowsItsLevelAndThePageItsRange) {
    E2eGame game(E2eGame::headlessOptions(E2eGame::freshDataDir()));
    game.waitSettled();
    game.tap(names::kButPlay);
    const char* ranges[] = {"LEVELS 1\u201312", "LEVELS 13\u201324", "LEVELS 25\u201336",
                            "LEVELS 37\u201348", "LEVELS 49\u201360"};
    for (int page = 0; page < 5; ++page) {
        SCOPED_TRACE(page);
        // The map has to open on page 0, and each tap at the end of the loop has to move it by
        // exactly one page.
        ASSERT_EQ(C_LevelControler::m_pagePointActive, page);
        for (int i = 0; i < names::kLevelTiles; ++i) {
            const engine::GameObject* tile = game.world().find(names::levelTile(i));
            ASSERT_NE(tile, nullptr);
            const auto& number = *tile->getComponent<C_LevelItemNumber>();
            // Page and tile both count from 0 and levels from 1: tile 4 of page 2 is level 12 * 2
            // + 4 + 1 = 29.
            const std::string level = std::to_string(12 * page + i + 1);
            // Only the first level is open at the first start.
            const bool open = page == 0 && i == 0;
            // Each tile has two labels, and its lock state decides which one must carry the
            // number.
            const engine::TextLabel& shown = open ? *number.mh_textOpen : *number.mh_textLocked;
            const engine::TextLabel& hidden = open ? *number.mh_textLocked : *number.mh_textOpen;
            EXPECT_EQ(shown.text(), level);
            // An enabled label still does not show when its object or a parent is inactive, so
            // both are checked.
            EXPECT_TRUE(shown.enabled() && shown.gameObject().activeInHierarchy()) << level;
            EXPECT_FALSE(hidden.enabled()) << level;
        }
        const engine::GameObject* dots = game.world().find("Dots");
        ASSERT_NE(dots, nullptr);
        EXPECT_EQ(dots->getComponent<C_LevelPageRange>()->mh_text->text(), ranges[page]);
        // Five pages take four taps; the last page has no next one.
        if (page < 4) {
            game.tap(names::kLevelButRigth);
        }
    }
}

} // namespace
