/*
 * Builds the content scene afresh in each test and checks what it comes up with: the active
 * screen, the car on show and which objects are shown or hidden. The last test then presses its
 * way from the garage through the level map into a race. Screens are read through static pointers
 * and fields such as mc_this, so a ContentScene has to exist before they are looked at.
 */
#include "tests/content/scene/ContentScene.h"

#include "content/scene/SceneNames.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "game/garage/C_Menu.h"
#include "game/garage/C_Menu_Cars.h"
#include "game/levels/C_Level.h"
#include "game/race/C_Game.h"
#include "game/race/C_GameFinish.h"
#include "game/shell/C_Core.h"

#include <gtest/gtest.h>

namespace content_test {
namespace {

namespace names = content::names;

TEST(SceneStartUp, BuildsAndStartsWithoutErrors) {
    ContentScene scene;
    for (const engine::LogLine& line : engine::Log::captured()) {
        EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
    }
}

TEST(SceneStartUp, ShowsTheGarageWithTheFirstCar) {
    ContentScene scene;
    // A null screen ends the test here, because the lines below read through this pointer.
    ASSERT_NE(C_Menu::mc_this, nullptr);
    EXPECT_EQ(C_Core::mc_scenaActive, C_Menu::mc_this);
    EXPECT_TRUE(C_Menu::mc_this->gameObject().activeInHierarchy());
    EXPECT_EQ(C_Menu_Cars::m_carPrevire, 0);
    EXPECT_EQ(C_Menu_Cars::m_carActive, 0);
    EXPECT_TRUE(scene.object("car0").activeInHierarchy());
    EXPECT_FALSE(scene.object("car1").activeInHierarchy());
    EXPECT_TRUE(scene.object(names::kButPlay).activeInHierarchy());
    EXPECT_FALSE(scene.object(names::kButBuyCar).activeInHierarchy());
    // Car 0 is the first one, so the left button is hidden while the right one is shown.
    EXPECT_FALSE(scene.object(names::kButLeft).activeInHierarchy());
    EXPECT_TRUE(scene.object(names::kButRigth).activeInHierarchy());
    EXPECT_FALSE(scene.object(names::kFramesBackground).activeInHierarchy());
}

TEST(SceneStartUp, OtherScreensAndTheFaderAreHidden) {
    ContentScene scene;
    EXPECT_FALSE(C_Level::mc_this->gameObject().activeInHierarchy());
    EXPECT_FALSE(C_Game::mc_this->gameObject().activeInHierarchy());
    EXPECT_FALSE(C_GameFinish::mc_this->gameObject().activeInHierarchy());
    EXPECT_FALSE(scene.object(names::kFader).activeInHierarchy());
}

// The real scene played through by presses: garage play, a tile, the touch area.
TEST(SceneStartUp, PressesLeadFromTheGarageIntoARace) {
    ContentScene scene;
    scene.tapOn(scene.object(names::kButPlay));
    ASSERT_TRUE(scene.stepUntil([] { return C_Core::mc_scenaActive == C_Level::mc_this; }));
    // The new screen being active is not enough to go on: the fader must be off too before the
    // next press is sent.
    ASSERT_TRUE(scene.stepUntil([&] { return !scene.object(names::kFader).activeSelf(); }));
    scene.tapOn(scene.object(names::levelTile(0)));
    ASSERT_TRUE(scene.stepUntil([] { return C_Core::mc_scenaActive == C_Game::mc_this; }));
    ASSERT_TRUE(scene.stepUntil([&] { return !scene.object(names::kFader).activeSelf(); }));
    scene.tapOn(scene.object(names::kRaceTouch));
    // The press on the touch area must take effect at once, as no step runs between it and this
    // check.
    EXPECT_EQ(C_Game::me_statusGame, C_Enums::StatusGame::pull);
}

} // namespace
} // namespace content_test
