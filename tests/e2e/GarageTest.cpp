// The garage spends stored crystals through its buttons: buying the next car and
// training a skill.
#include "tests/e2e/E2eGame.h"

#include "content/scene/SceneNames.h"
#include "engine/world/World.h"
#include "game/garage/C_Menu_Cars.h"
#include "game/progress/C_db.h"

#include <gtest/gtest.h>

#include <string>

namespace {

namespace names = content::names;
using e2e::E2eGame;

// These strings are the keys the counts are stored under, so "purpur" has to stay spelled this
// way: the tests write and read back by the same text.
const char* const kColors[] = {"red", "green", "blue", "yellow", "purpur"};
constexpr int kGiven = 100;
// Taken once from each of the five colours, so a purchase leaves 100 - 3 = 97 of each.
constexpr int kCarOnePrice = 3;

class GarageTest : public testing::Test {
protected:
    GarageTest() {
        // The member game is already built when this body runs. The crystals go in once it has
        // settled, and one frame passes before a test taps anything.
        game.waitSettled();
        for (const char* color : kColors) {
            game.world().store().setInt(color, kGiven);
        }
        game.step();
    }

    E2eGame game{E2eGame::headlessOptions(E2eGame::freshDataDir())};

    // An ASSERT that fails in here ends only this helper, not the test that called it, so the
    // test's own checks still run afterwards.
    void buyCarOne() {
        game.tap(names::kButRigth);
        ASSERT_TRUE(game.stepUntil([] { return !C_Menu_Cars::m_isCarShow; }));
        ASSERT_EQ(C_Menu_Cars::m_carPrevire, 1);
        game.tap(names::kButBuyCar);
        game.stepSeconds(1.0f);
        game.tap(names::kButBuyCarCristal);
        game.stepSeconds(1.0f);
    }
};

TEST_F(GarageTest, TheNextCarIsBoughtWithItsPrice) {
    ASSERT_TRUE(C_db::f_IsCarLock(1));
    buyCarOne();
    EXPECT_FALSE(C_db::f_IsCarLock(1));
    const nlohmann::json settings = game.settings();
    // The default -1 keeps a missing key from passing as the expected 0.
    EXPECT_EQ(settings.value("cl1", -1), 0);
    for (const char* color : kColors) {
        EXPECT_EQ(settings.value(color, -1), kGiven - kCarOnePrice) << color;
    }
}

TEST_F(GarageTest, PlusAndTrainingTrainASkillOfTheShownCar) {
    buyCarOne();
    const std::string before = game.settings().value("normal1", std::string{});
    const int crystalsBefore = [&] {
        int total = 0;
        for (const char* color : kColors) {
            total += game.settings().value(color, 0);
        }
        return total;
    }();
    game.tap(names::kButAdd[0]);
    game.stepSeconds(1.0f);
    game.tap(names::kButTraining);
    game.stepSeconds(1.0f);
    const nlohmann::json settings = game.settings();
    EXPECT_NE(settings.value("normal1", std::string{}), before);
    int crystalsAfter = 0;
    for (const char* color : kColors) {
        crystalsAfter += settings.value(color, 0);
    }
    // Only a fall of the total is asked for, so the test holds whatever the training costs and in
    // whichever colours.
    EXPECT_LT(crystalsAfter, crystalsBefore);
}

} // namespace
