// What the scene tells the player about their crystals and the race: the garage's crystal
// counts follow the store, a won race's finish screen shows the crystals it brought in,
// and a waiting race shows its start hint until the first touch.
#include "tests/content/scene/ContentScene.h"

#include "content/scene/SceneNames.h"
#include "engine/core/GameObject.h"
#include "engine/render/TextLabel.h"
#include "engine/world/World.h"
#include "game/garage/C_Menu.h"
#include "game/garage/C_Menu_Cristals.h"
#include "game/levels/C_LevelItem.h"
#include "game/progress/C_db.h"
#include "game/race/C_Game.h"
#include "game/race/C_GameCar.h"
#include "game/race/C_GameFinish.h"
#include "game/race/C_GameFinishCristals.h"
#include "game/race/C_GameStartHint.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace content_test {
namespace {

namespace names = content::names;
using Color = C_Enums::CristalColor;
// Bounds the loops that cast an index to Color and sizes the arrays below. The literal lists in
// this file hold five entries: with fewer colours they would not compile, and with more the
// missing entries would quietly become 0.
constexpr int kColors = C_Enums::kCristalColorCount;

// Keeps the order of the labels, so a comparison also fails when the right numbers stand in the
// wrong places. The pointers are followed unchecked, so each entry of the row must be set.
std::vector<std::string> texts(const std::vector<engine::TextLabel*>& _labels) {
    std::vector<std::string> out;
    for (const engine::TextLabel* label : _labels) {
        out.push_back(label->text());
    }
    return out;
}

// Reads the store at the moment of the call and returns copies, so a result kept in a variable is
// a snapshot that later changes do not touch. The strings are in colour order, as the label rows
// are expected to be.
std::vector<std::string> storedCounts(const char* _prefix = "") {
    std::vector<std::string> out;
    for (int k = 0; k < kColors; ++k) {
        out.push_back(_prefix + std::to_string(C_db::f_GetCristalCount(static_cast<Color>(k))));
    }
    return out;
}

TEST(ScenePlayerInfo, TheGarageShowsTheStoredCrystalsAndFollowsTheirChanges) {
    ContentScene scene;
    const C_Menu_Cristals& row = *scene.object(names::kCristals).getComponent<C_Menu_Cristals>();
    ASSERT_EQ(row.mmh_text.size(), static_cast<size_t>(kColors));
    EXPECT_TRUE(row.gameObject().activeInHierarchy());
    EXPECT_EQ(texts(row.mmh_text), storedCounts());

    // The calls below pass changes, not totals. The literal texts expected afterwards equal these
    // numbers only because a new scene's store starts with 0 of each colour.
    const std::array<int, kColors> given{12, 0, 305, 7, 4096};
    for (int k = 0; k < kColors; ++k) {
        C_db::f_ChangeCristalCount(static_cast<Color>(k), given[static_cast<size_t>(k)]);
    }
    scene.t.step();
    EXPECT_EQ(texts(row.mmh_text), (std::vector<std::string>{"12", "0", "305", "7", "4096"}));
    // A negative change takes crystals away: 305 - 5 = 300, read below at index 2, which is blue's
    // place in the row.
    C_db::f_ChangeCristalCount(Color::blue, -5);
    scene.t.step();
    EXPECT_EQ(texts(row.mmh_text), storedCounts());
    EXPECT_EQ(row.mmh_text[2]->text(), "300");
}

struct FinishCase {
    bool win;
    std::array<int, kColors> taken;
};

class ScenePlayerInfoFinish : public testing::TestWithParam<FinishCase> {};

TEST_P(ScenePlayerInfoFinish, AWonRaceShowsTheCrystalsItBroughtIn) {
    const FinishCase c = GetParam();
    ContentScene scene;
    C_LevelItem::m_levelSelected = 0;
    scene.switchTo(*C_Game::mc_this);
    scene.tapOn(scene.object(names::kRaceTouch));
    // Taken before the first pickup, so the difference found at the end is what this race alone
    // brought in.
    const std::vector<std::string> before = storedCounts();
    for (int k = 0; k < kColors; ++k) {
        // f_AddCristal takes only a colour, so a count of 12 means twelve calls and a count of 0
        // means none.
        for (int n = 0; n < c.taken[static_cast<size_t>(k)]; ++n) {
            C_GameCar::mc_this->f_AddCristal(static_cast<Color>(k));
        }
    }
    if (c.win) {
        C_Game::mc_this->f_FinishOK();
    } else {
        C_Game::mc_this->f_FinishEND();
    }
    engine::GameObject& menuButton = scene.object(names::kFinishButMenu);
    // The menu button marks the point where the result is fully out, and the row is judged only
    // then. The wait gives up after 1200 steps and ends the test, since the checks below would
    // mean nothing without a result.
    ASSERT_TRUE(scene.stepUntil([&] { return menuButton.activeInHierarchy(); }, 60 * 20));

    const C_GameFinishCristals& row =
        *scene.object(names::kFinishCristals).getComponent<C_GameFinishCristals>();
    ASSERT_EQ(row.mmh_text.size(), static_cast<size_t>(kColors));
    EXPECT_EQ(row.gameObject().activeInHierarchy(), c.win);
    if (c.win) {
        std::vector<std::string> shown;
        for (int taken : c.taken) {
            shown.push_back("+" + std::to_string(taken));
        }
        // A colour with no pickups still shows "+0" rather than a blank. The first case reads
        // "+3", "+0", "+1", "+12", "+5".
        EXPECT_EQ(texts(row.mmh_text), shown);
        // What it shows is what the store received.
        for (int k = 0; k < kColors; ++k) {
            EXPECT_EQ(C_db::f_GetCristalCount(static_cast<Color>(k)),
                      std::stoi(before[static_cast<size_t>(k)]) + c.taken[static_cast<size_t>(k)]);
        }
    } else {
        // A lost race pays nothing: the two crystals of each colour picked up on the way must not
        // reach the store.
        EXPECT_EQ(storedCounts(), before);
    }
}

INSTANTIATE_TEST_SUITE_P(Races, ScenePlayerInfoFinish,
                         testing::Values(FinishCase{true, {3, 0, 1, 12, 5}},
                                         FinishCase{true, {0, 0, 0, 0, 0}},
                                         FinishCase{false, {2, 2, 2, 2, 2}}));

TEST(ScenePlayerInfo, AWaitingRaceShowsItsHintUntilTheFirstTouch) {
    ContentScene scene;
    C_LevelItem::m_levelSelected = 0;
    scene.switchTo(*C_Game::mc_this);
    scene.t.step();
    const C_GameStartHint& hint =
        *scene.object(names::kRaceStartHint).getComponent<C_GameStartHint>();
    ASSERT_NE(hint.mh_text, nullptr);
    EXPECT_EQ(hint.mh_text->text(), "TAP TO START");
    EXPECT_TRUE(hint.mh_text->isActiveAndEnabled());

    scene.tapOn(scene.object(names::kRaceTouch));
    ASSERT_EQ(C_Game::me_statusGame, C_Enums::StatusGame::pull);
    EXPECT_FALSE(hint.mh_text->isActiveAndEnabled());
    // The hint must stay away while the race goes on, not just in the frame of the touch.
    scene.t.step(120);
    EXPECT_FALSE(hint.mh_text->isActiveAndEnabled());

    // A restart from the finish screen waits for its touch again.
    C_Game::mc_this->f_FinishEND();
    // A finished race is not a waiting one, so the hint must not come back merely because the run
    // is over.
    scene.t.step(10);
    EXPECT_FALSE(hint.mh_text->isActiveAndEnabled());
    C_Game::mc_this->f_Reset();
    C_Game::mc_this->f_ActiveOn();
    scene.t.step();
    EXPECT_TRUE(hint.mh_text->isActiveAndEnabled());
}

} // namespace
} // namespace content_test
