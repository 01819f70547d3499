/*
 * Tests how the level map turns its pages and what the twelve tiles, the page dots and the two
 * arrows show on each. Most tests write the level record if they need one, open the map, turn
 * pages by a direct call or by tapping an arrow, and then compare the whole page with
 * expectPage(). The active page is a static member of the controller, so it outlives closing the
 * map. The stored record has to be in place before the map opens, as the tests here do it.
 */
#include "game/levels/C_LevelControler.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/world/World.h"
#include "game/levels/C_LevelBut.h"
#include "game/levels/C_LevelItem.h"
#include "game/levels/C_LevelPagePoints.h"
#include "game/progress/C_dbText.h"
#include "game/shell/C_Constants.h"
#include "tests/game/levels/LevelMapScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using levels_test::LevelMapScene;
using testing_support::TestWorld;

namespace {

struct LevelPages : ::testing::Test {
    TestWorld t;
    LevelMapScene scene{t};

    bool leftShown() const { return scene.butLeft->gameObject().activeSelf(); }
    bool rigthShown() const { return scene.butRigth->gameObject().activeSelf(); }

    // Stores the level data with entry i = value(i).
    template <class F> void storeLevels(F value) {
        // Sixty entries are five pages of twelve tiles, so each tile of the regular pages has a
        // stored value.
        std::vector<std::string> entries;
        for (int i = 0; i < 60; ++i) {
            entries.push_back(value(i));
        }
        t->store().setString("ld", C_dbText::f_Join(entries));
    }

    // Checks all that depends on the page number together, so a page turn that updates the tiles
    // but forgets a dot or an arrow fails.
    void expectPage(int _page) {
        SCOPED_TRACE("page " + std::to_string(_page));
        EXPECT_EQ(C_LevelControler::m_pagePointActive, _page);
        for (int i = 0; i < LevelMapScene::kTiles; ++i) {
            // Levels are numbered from 0 across the pages: the first tile of page 2 is 12 * 2 + 0
            // = 24.
            EXPECT_EQ(scene.tiles[static_cast<size_t>(i)]->m_levelIndex, 12 * _page + i);
        }
        int dotsOn = 0;
        for (size_t i = 0; i < scene.points->mmh_spRen.size(); ++i) {
            const auto& sprite = scene.points->mmh_spRen[i]->sprite();
            EXPECT_TRUE(sprite == scene.sp.pointOn || sprite == scene.sp.pointOff);
            if (sprite == scene.sp.pointOn) {
                ++dotsOn;
                EXPECT_EQ(static_cast<int>(i), _page);
            }
        }
        // The loop shows that a lit dot is the right one; this count also rules out that none is
        // lit.
        EXPECT_EQ(dotsOn, 1);
        EXPECT_EQ(leftShown(), _page != 0);
        EXPECT_EQ(rigthShown(), _page != LevelMapScene::kPages - 1);
    }
};

} // namespace

TEST_F(LevelPages, BothArrowsAreHiddenUntilTheFirstLoad) {
    EXPECT_FALSE(leftShown());
    EXPECT_FALSE(rigthShown());
}

TEST_F(LevelPages, AtFirstStartOnlyTheFirstLevelIsPlayable) {
    scene.f_OpenMap();
    expectPage(0);
    EXPECT_EQ(scene.tiles[0]->m_isLock, C_LevelItem::kOpen);
    EXPECT_EQ(scene.tiles[0]->mh_panel->color(), (engine::Color{1, 0.61f, 0, 1}));
    // The open level has not been won yet, so its stars are all unlit although the tile is
    // playable.
    for (auto* star : scene.tiles[0]->mh_star) {
        EXPECT_EQ(star->sprite(), scene.sp.starOff);
    }
    for (int i = 1; i < LevelMapScene::kTiles; ++i) {
        EXPECT_EQ(scene.tiles[static_cast<size_t>(i)]->m_isLock, C_LevelItem::kLocked);
        EXPECT_EQ(scene.tiles[static_cast<size_t>(i)]->mh_but->sprite(), scene.sp.butOff);
    }
}

TEST_F(LevelPages, PagesTurnOneAtATimeAndStopAtBothEnds) {
    scene.f_OpenMap();
    // The steps stop at page 0 and page 4: the first -1 stays on 0, and the last two of the six 1s
    // stay on 4. The closing 0 goes from page 2 to 3, so it counts as a step forward.
    const int forward[] = {-1, 1, 1, 1, 1, 1, 1, -1, -1, 0};
    const int expected[] = {0, 1, 2, 3, 4, 4, 4, 3, 2, 3};
    for (size_t i = 0; i < std::size(forward); ++i) {
        SCOPED_TRACE("change " + std::to_string(i) + " by " + std::to_string(forward[i]));
        scene.controler->f_PageChange(forward[i]);
        expectPage(expected[i]);
    }
}

TEST_F(LevelPages, ArrowTapsTurnThePageWithTheirSound) {
    scene.f_OpenMap();
    // Drops the sounds of opening the map, so that the list at the end holds just the two arrow
    // taps.
    t->audio().clearEvents();
    scene.f_Tap(scene.butRigth->gameObject());
    EXPECT_EQ(scene.butRigth->transform().localScale(),
              (engine::Vec3{C_Constants::kPressScale, C_Constants::kPressScale, 1}));
    // The button shrinks at once, but the page turns only after the press animation has ended.
    EXPECT_EQ(C_LevelControler::m_pagePointActive, 0);
    scene.f_FinishPress();
    EXPECT_EQ(scene.butRigth->transform().localScale(), (engine::Vec3{1, 1, 1}));
    expectPage(1);
    scene.f_Tap(scene.butLeft->gameObject());
    scene.f_FinishPress();
    expectPage(0);
    EXPECT_EQ(scene.f_OneShots(),
              (std::vector<std::string>{"Sound/Common/1_butOther", "Sound/Common/1_butOther"}));
}

TEST_F(LevelPages, TheMapReopensOnThePageLastViewed) {
    scene.f_OpenMap();
    for (int i = 0; i < 3; ++i) {
        scene.controler->f_PageChange(1);
    }
    scene.f_CloseMap();
    // Closing the map leaves the static page number alone, and opening it again loads the tiles
    // from that number.
    EXPECT_EQ(C_LevelControler::m_pagePointActive, 3);
    scene.f_OpenMap();
    expectPage(3);
}

TEST_F(LevelPages, FirstTileOfTheThirdPageStartsLevel24) {
    // Level 24 needs a value other than 0 here, since a locked tile would not start the race.
    // Entries 0 to 24 are open, the rest locked.
    storeLevels([](int i) { return i <= 24 ? "2" : "0"; });
    scene.f_OpenMap();
    scene.controler->f_PageChange(1);
    scene.controler->f_PageChange(1);
    scene.f_Tap(scene.tiles[0]->gameObject());
    scene.f_FinishPress();
    EXPECT_EQ(C_LevelItem::m_levelSelected, 24);
    scene.f_StepUntilActive(scene.race);
}

TEST_F(LevelPages, EachTileShowsTheValueOfItsLevel) {
    // The values repeat 0, 1, 2, 3, so a tile that reads a neighbour's entry shows a wrong number.
    // Page 1 starts at level 12, which gives 0, and level 13 gives 1.
    storeLevels([](int i) { return std::to_string(i % 4); });
    scene.f_OpenMap();
    scene.controler->f_PageChange(1);
    for (int i = 0; i < LevelMapScene::kTiles; ++i) {
        EXPECT_EQ(scene.tiles[static_cast<size_t>(i)]->m_isLock, (12 + i) % 4);
    }
}

// A damaged level list must not take the map down: such a level shows as locked.
TEST_F(LevelPages, AnEntryThatIsMissingOrNotANumberShowsAsLocked) {
    t->store().setString("ld", "3,x,,2.5,9");
    scene.f_OpenMap();
    // A word, a gap and a fraction each read as 0, and so do the seven entries past the end of the
    // list. The 9 is kept as it is, not cut down to the highest star count.
    const int expected[] = {3, 0, 0, 0, 9, 0, 0, 0, 0, 0, 0, 0};
    for (int i = 0; i < LevelMapScene::kTiles; ++i) {
        EXPECT_EQ(scene.tiles[static_cast<size_t>(i)]->m_isLock, expected[i]) << "tile " << i;
    }
}

TEST_F(LevelPages, APageBeyondTheLevelDataShowsLockedTiles) {
    engine::GameObject& extra = t->createObject("Point", &scene.points->gameObject());
    // The controller takes its number of pages from the dots, so a sixth dot makes page 5
    // reachable. Its first tile is level 60, one past the last index of a sixty-entry list.
    scene.points->mmh_spRen.push_back(&extra.addComponent<engine::SpriteRenderer>());
    scene.f_OpenMap();
    for (int i = 0; i < 5; ++i) {
        scene.controler->f_PageChange(1);
    }
    EXPECT_EQ(C_LevelControler::m_pagePointActive, 5);
    EXPECT_EQ(scene.tiles[0]->m_levelIndex, 60);
    for (C_LevelItem* tile : scene.tiles) {
        EXPECT_EQ(tile->m_isLock, C_LevelItem::kLocked);
    }
    // Hidden because page 5 is now the last one, which shows that the arrow follows the dots and
    // not a fixed page count.
    EXPECT_FALSE(rigthShown());
}
