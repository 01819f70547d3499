// What races leave in the settings file: a won race its stars and crystals, which a new
// run on the same data folder shows; a lost race nothing.
#include "tests/e2e/E2eGame.h"

#include "app/TouchPoint.h"
#include "app/autopilot/Autopilot.h"
#include "content/scene/SceneNames.h"
#include "engine/core/GameObject.h"
#include "engine/input/Pointer.h"
#include "engine/world/World.h"
#include "game/levels/C_Level.h"
#include "game/levels/C_LevelItem.h"
#include "game/progress/C_db.h"
#include "game/progress/C_dbText.h"
#include "game/race/C_Game.h"
#include "game/race/C_GameCar.h"
#include "game/race/C_GameDropCar.h"
#include "game/race/C_GameDropCars.h"
#include "game/race/C_GameFinish.h"
#include "game/shell/C_Core.h"
#include "game/shell/C_Enums.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

using app::Options;
using app::autopilot::Autopilot;
using app::autopilot::RaceResult;

namespace {

namespace names = content::names;
using e2e::E2eGame;

// Keys of the colour counts in the settings file; they have to match the stored spelling.
const char* const kColors[] = {"red", "green", "blue", "yellow", "purpur"};

// A colour without a key counts as 0, so a file from before the first win adds up to 0.
int storedCrystals(const nlohmann::json& settings) {
    int total = 0;
    for (const char* color : kColors) {
        total += settings.value(color, 0);
    }
    return total;
}

// All levels share one string under "ld". After the split, the entry at index 0 belongs to level
// 1, so level n is found at n - 1.
std::vector<std::string> storedLevels(const nlohmann::json& settings) {
    return C_dbText::f_Split(settings.value("ld", std::string{}));
}

class ProgressTest : public testing::Test {
protected:
    // Fetched once per test, so every game started on dir, a restarted one included, works on the
    // same files.
    std::filesystem::path dir = E2eGame::freshDataDir();

    Options autopilot(int races) const {
        Options options = E2eGame::headlessOptions(dir);
        options.autopilot = true;
        options.races = races;
        return options;
    }
};

TEST_F(ProgressTest, AWonFirstLevelIsStoredAndShownByTheNextRun) {
    E2eGame game(autopilot(1));
    EXPECT_EQ(game.session().run(), 0);
    const auto& results = game.session().autopilot()->results();
    ASSERT_EQ(results.size(), 1u);
    // A copy, because results belongs to the session of the first run while race is still needed
    // after the restart below.
    const RaceResult race = results.front();
    EXPECT_EQ(race.level, 1);
    ASSERT_TRUE(race.win) << game.output();
    EXPECT_GE(race.stars, 1);
    EXPECT_EQ(game.output(), race.summary() + "\n");

    const nlohmann::json settings = game.settings();
    const std::vector<std::string> levels = storedLevels(settings);
    ASSERT_EQ(levels.size(), 60u);
    EXPECT_EQ(levels[0], std::to_string(race.stars));
    EXPECT_EQ(levels[1], "9");
    // The data folder was fresh, so the stored total is exactly what this one race brought.
    EXPECT_EQ(storedCrystals(settings), race.crystals);

    game.restart(E2eGame::headlessOptions(dir));
    game.waitSettled();
    EXPECT_EQ(C_db::f_GetLevelData()[0], std::to_string(race.stars));
    int crystals = 0;
    for (int color = 0; color < C_Enums::kCristalColorCount; ++color) {
        crystals += C_db::f_GetCristalCount(static_cast<C_Enums::CristalColor>(color));
    }
    EXPECT_EQ(crystals, race.crystals);
    game.tap(names::kButPlay);
    ASSERT_EQ(C_Core::mc_scenaActive, C_Level::mc_this);
    const auto* first = game.world().find(names::levelTile(0))->getComponent<C_LevelItem>();
    const auto* second = game.world().find(names::levelTile(1))->getComponent<C_LevelItem>();
    // Despite its name m_isLock is no plain yes or no: for a won level it holds the stars, and for
    // the next level, stored as "9" above, it must read kOpen.
    EXPECT_EQ(first->m_isLock, race.stars);
    EXPECT_EQ(second->m_isLock, C_LevelItem::kOpen);
}

// Steers into the bot cars instead of away from them: taps to the lane of a car ahead.
void driveIntoTraffic(E2eGame& game, engine::Vec2 touch) {
    auto& pointer = game.world().pointer();
    // Remembers a press between two calls of the condition. A press in one call is released in the
    // next, which makes a short tap and leaves a frame between the two.
    bool down = false;
    game.stepUntil(
        [&] {
            // The release returns early, so no new press can start in the same call; the end of
            // the race is then noticed one call later.
            if (down) {
                pointer.setRaw(false, touch);
                down = false;
                return false;
            }
            // Slots can be null, hence the check before use. A press follows when a bot car's side
            // differs from the player's, and none while the player's side is 0. Several cars on
            // the other side still give a single press, since each sets the same state.
            for (const C_GameDropCar* car : C_GameDropCars::mm_dropCar) {
                if (car && car->m_isSideLeft != C_GameCar::m_carPosSide &&
                    C_GameCar::m_carPosSide != 0) {
                    pointer.setRaw(true, touch);
                    down = true;
                }
            }
            return C_Game::me_statusGame == C_Enums::StatusGame::finish;
        },
        300.0f);
}

class LostRaceTest : public ProgressTest {
protected:
    // Starts level 1 from the garage and loses it; the finish screen's buttons are up.
    void loseFirstLevel() {
        game.waitSettled();
        game.tap(names::kButPlay);
        game.tap(names::levelTile(0));
        ASSERT_EQ(C_Core::mc_scenaActive, C_Game::mc_this);
        // Taken before the touch that starts the race, so the comparison covers everything the
        // lost race could have written.
        before = game.settings();
        game.tap(names::kRaceTouch);
        ASSERT_EQ(C_Game::me_statusGame, C_Enums::StatusGame::pull);
        const auto touch = TouchPoint::onObject(game.world(), names::kRaceTouch);
        ASSERT_TRUE(touch);
        driveIntoTraffic(game, *touch);
        ASSERT_EQ(C_Game::me_statusGame, C_Enums::StatusGame::finish);
        ASSERT_FALSE(C_GameFinish::m_isWin);
        // The finish status comes before the buttons do, so the restart button is waited for
        // separately.
        ASSERT_TRUE(game.stepUntil(
            [&] { return game.world().find(names::kFinishButReStart) != nullptr; }, 30.0f));
    }

    // The base class is built first, so dir is already set when this initialiser reads it.
    E2eGame game{E2eGame::headlessOptions(dir)};
    nlohmann::json before;
};

TEST_F(LostRaceTest, StoresNothing) {
    loseFirstLevel();
    // Two more frames give a late write the chance to show. The whole settings object is compared,
    // so a change to any key fails, not just stars or crystals.
    game.step(2);
    EXPECT_EQ(game.settings(), before);
}

TEST_F(LostRaceTest, TheAutopilotRestartsTheLevelAndWinsIt) {
    loseFirstLevel();
    std::ostringstream out;
    // This game was started without the autopilot option, so the pilot is attached to the running
    // world and the test has to call beforeFrame() itself at each check.
    Autopilot pilot(game.world(), out, 1);
    // Take over at the start of a race, the way the restart button leads to one.
    ASSERT_TRUE(game.stepUntil(
        [&] {
            pilot.beforeFrame();
            return C_Game::me_statusGame == C_Enums::StatusGame::pull;
        },
        30.0f));
    EXPECT_EQ(C_Core::mc_scenaActive, C_Game::mc_this); // restarted in place
    ASSERT_TRUE(game.stepUntil(
        [&] {
            pilot.beforeFrame();
            return pilot.done();
        },
        300.0f));
    // The race lost by hand came before the pilot existed and must not be in its results; the one
    // entry is the race it restarted and won.
    ASSERT_EQ(pilot.results().size(), 1u);
    EXPECT_EQ(pilot.results().front().level, 1);
    EXPECT_TRUE(pilot.results().front().win);
}

} // namespace
