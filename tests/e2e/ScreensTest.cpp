// Start-up and the way from the garage to the level map, through taps on the screen.
#include "tests/e2e/E2eGame.h"

#include "app/frontend/TouchPoint.h"
#include "content/scene/SceneNames.h"
#include "engine/core/GameObject.h"
#include "engine/world/World.h"
#include "game/garage/C_Menu.h"
#include "game/garage/C_Menu_Cars.h"
#include "game/levels/C_Level.h"
#include "game/levels/C_LevelItem.h"
#include "game/shell/C_Core.h"

#include <gtest/gtest.h>

namespace {

namespace names = content::names;
using e2e::E2eGame;

class ScreensTest : public testing::Test {
protected:
    // Built anew for each test on its own data directory, so every test sees the state of a first
    // start.
    E2eGame game{E2eGame::headlessOptions(E2eGame::freshDataDir())};

    // The tiles belong to the level map, which is not in the world at start-up, so a test has to
    // open the map before calling this.
    const C_LevelItem& tile(int index) {
        const engine::GameObject* object = game.world().find(names::levelTile(index));
        EXPECT_NE(object, nullptr) << index;
        return *object->getComponent<C_LevelItem>();
    }
};

TEST_F(ScreensTest, StartUpShowsTheGarageWithTheFirstCarAndPlay) {
    game.waitSettled();
    EXPECT_EQ(C_Core::mc_scenaActive, C_Menu::mc_this);
    EXPECT_EQ(C_Menu_Cars::m_carActive, 0);
    EXPECT_EQ(C_Menu_Cars::m_carPrevire, 0);
    EXPECT_TRUE(app::frontend::TouchPoint::onObject(game.world(), names::kButPlay));
    // A lookup that finds nothing converts to false: neither the level map nor the race exists
    // until the player goes there.
    EXPECT_FALSE(game.world().find(names::kLevels));
    EXPECT_FALSE(game.world().find(names::kGame));
}

TEST_F(ScreensTest, PlayOpensTheLevelMapWithOnlyTheFirstLevelOpen) {
    game.waitSettled();
    game.tap(names::kButPlay);
    ASSERT_EQ(C_Core::mc_scenaActive, C_Level::mc_this);
    EXPECT_EQ(tile(0).m_levelIndex, 0);
    EXPECT_EQ(tile(0).m_isLock, C_LevelItem::kOpen);
    // Starts at 1 because tile 0 is the open one.
    for (int i = 1; i < names::kLevelTiles; ++i) {
        EXPECT_EQ(tile(i).m_isLock, C_LevelItem::kLocked) << i;
    }
}

TEST_F(ScreensTest, ALockedTileStartsNoRaceAndBackLeadsToTheGarage) {
    game.waitSettled();
    game.tap(names::kButPlay);
    game.tap(names::levelTile(1));
    // The tap on the locked tile must leave the map active, which the back button then needs.
    EXPECT_EQ(C_Core::mc_scenaActive, C_Level::mc_this);
    game.tap(names::kLevelButBack);
    EXPECT_EQ(C_Core::mc_scenaActive, C_Menu::mc_this);
}

} // namespace
