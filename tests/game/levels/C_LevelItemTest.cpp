/*
 * Checks what a level tile shows for each stored level value and what a tap on it sets off. The
 * fixture gives each test its own world and map scene. The value tests call f_Set and read
 * sprites, colour and stars straight away. The tap tests first open the map, clear the recorded
 * sounds, tap through the camera and then step frames, because the press animation and the screen
 * switch both take time.
 */
#include "game/levels/C_LevelItem.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/levels/C_Level.h"
#include "game/shell/C_Constants.h"
#include "game/shell/C_Core.h"
#include "tests/game/levels/LevelMapScene.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

using levels_test::LevelMapScene;
using testing_support::TestWorld;

namespace {

constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kOrange{1, 0.61f, 0, 1};

// The member order matters: scene is built from t and tile refers into scene, so they must be
// constructed in this order and destroyed in reverse.
struct LevelTile : ::testing::Test {
    TestWorld t;
    LevelMapScene scene{t};
    C_LevelItem& tile = *scene.tiles[0];

    // A star that shows neither of the two star sprites fails the test here instead of quietly
    // counting as off.
    std::array<bool, 3> starsOn() const {
        std::array<bool, 3> on{};
        for (size_t i = 0; i < on.size(); ++i) {
            on[i] = tile.mh_star[i]->sprite() == scene.sp.starOn;
            EXPECT_TRUE(on[i] || tile.mh_star[i]->sprite() == scene.sp.starOff);
        }
        return on;
    }
};

struct TileCase {
    int value;
    bool open;
    engine::Color panel;
    std::array<bool, 3> stars;
};

} // namespace

TEST_F(LevelTile, EachLevelValueShowsItsSpritesColourAndStars) {
    // One tile goes through all the rows, so each value must also undo the one before: 9 after 3
    // has to turn three stars off and the panel orange.
    const TileCase cases[] = {
        {0, false, kWhite, {false, false, false}}, {1, true, kWhite, {true, false, false}},
        {2, true, kWhite, {true, true, false}},    {3, true, kWhite, {true, true, true}},
        {9, true, kOrange, {false, false, false}},
    };
    for (const TileCase& c : cases) {
        SCOPED_TRACE("value " + std::to_string(c.value));
        tile.f_Set(7, c.value);
        EXPECT_EQ(tile.m_levelIndex, 7);
        EXPECT_EQ(tile.m_isLock, c.value);
        EXPECT_EQ(tile.mh_but->sprite(), c.open ? scene.sp.butOn : scene.sp.butOff);
        EXPECT_EQ(tile.mh_panel->sprite(), c.open ? scene.sp.panelOn : scene.sp.panelOff);
        EXPECT_EQ(tile.mh_panel->color(), c.panel);
        EXPECT_EQ(starsOn(), c.stars);
    }
}

TEST_F(LevelTile, AnyOtherValueIsOpenWhiteAndKeepsTheStars) {
    // The two starting values leave different traces. After 2 the stars are on, on, off and must
    // stay so; after 9 the panel is orange and must turn white while the stars stay off.
    for (const int before : {2, 9}) {
        for (const int value : {4, 8, -1, 12}) {
            SCOPED_TRACE(std::to_string(before) + " then " + std::to_string(value));
            tile.f_Set(3, before);
            const std::array<bool, 3> stars = starsOn();
            tile.f_Set(3, value);
            EXPECT_EQ(tile.mh_but->sprite(), scene.sp.butOn);
            EXPECT_EQ(tile.mh_panel->sprite(), scene.sp.panelOn);
            EXPECT_EQ(tile.mh_panel->color(), kWhite);
            EXPECT_EQ(starsOn(), stars);
        }
    }
}

TEST_F(LevelTile, PressShrinksTheButtonThenSelectsTheLevelAndStartsTheRace) {
    scene.f_OpenMap();
    tile.f_Set(17, 2);
    t->audio().clearEvents();
    // 5 differs from the tile's 17, so a selection made too early, while the button is still
    // shrunk, would show.
    C_LevelItem::m_levelSelected = 5;

    scene.f_Tap(tile.gameObject());
    EXPECT_EQ(tile.mh_but->transform().localScale(),
              (engine::Vec3{C_Constants::kPressScale, C_Constants::kPressScale, 1}));
    EXPECT_EQ(C_LevelItem::m_levelSelected, 5) << "selected only once the press is over";
    EXPECT_TRUE(scene.f_OneShots().empty());

    scene.f_FinishPress();
    EXPECT_EQ(tile.mh_but->transform().localScale(), (engine::Vec3{1, 1, 1}));
    EXPECT_EQ(C_LevelItem::m_levelSelected, 17);
    EXPECT_EQ(scene.f_OneShots(), (std::vector<std::string>{"Sound/Common/0_butSelect"}));
    scene.f_StepUntilActive(scene.race);
    EXPECT_EQ(scene.race->m_activations, 1);
}

TEST_F(LevelTile, LockedTileIgnoresATap) {
    scene.f_OpenMap();
    C_LevelItem& locked = *scene.tiles[1];
    // Stops the test if the second tile is not locked, as the checks below would then prove
    // nothing.
    ASSERT_EQ(locked.m_isLock, C_LevelItem::kLocked);
    t->audio().clearEvents();

    scene.f_Tap(locked.gameObject());
    EXPECT_EQ(locked.mh_but->transform().localScale(), (engine::Vec3{1, 1, 1}));
    EXPECT_FALSE(locked.isSequenceRunning("Click"));
    // Three seconds leave time for a click to finish its press, play its sound and switch screens,
    // so the checks below would notice one.
    t.stepSeconds(3.0f);
    EXPECT_TRUE(scene.f_OneShots().empty());
    EXPECT_EQ(C_LevelItem::m_levelSelected, 0);
    EXPECT_EQ(scene.race->m_activations, 0);
    EXPECT_EQ(C_Core::mc_scenaActive, scene.level);
}
