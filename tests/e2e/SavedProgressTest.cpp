// What the autopilot reads of the saved progress: the levels won and the next one, the
// cars owned in a row, the first locked car and its price, and the training steps left.
#include "app/autopilot/SavedProgress.h"

#include "engine/world/World.h"
#include "game/progress/C_db.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using app::autopilot::SavedProgress;
using testing_support::TestWorld;
using Color = C_Enums::CristalColor;
using Skill = C_Enums::CarSkill;

namespace {

struct SavedProgressTest : ::testing::Test {
    // The world is a member, so it is already built when SetUp calls f_Init, and each test starts
    // with a new one.
    TestWorld t;
    void SetUp() override { C_db::f_Init(); }
    engine::SettingsStore& store() { return t->store(); }
    // The first levels' values, the others locked.
    void setLevels(const std::string& first) {
        std::string data = first;
        // The commas plus one give the number of levels passed in: "3,1,2,9" has three commas, so
        // filling starts at 4 and adds 56 zeros to reach 60.
        for (size_t level = std::count(first.begin(), first.end(), ',') + 1; level < 60; ++level) {
            data += ",0";
        }
        store().setString("ld", data);
    }
};

TEST_F(SavedProgressTest, AFirstStartOwnsTheFirstCarAndHasTheFirstLevelOpen) {
    EXPECT_EQ(SavedProgress::levels().size(), 60u);
    EXPECT_EQ(SavedProgress::nextLevel(), 0);
    EXPECT_EQ(SavedProgress::levelsWon(), 0);
    EXPECT_EQ(SavedProgress::carsOwned(), 1);
    EXPECT_EQ(SavedProgress::firstLockedCar(), 1);
    EXPECT_FALSE(SavedProgress::locked(0));
    EXPECT_TRUE(SavedProgress::locked(1));
    EXPECT_EQ(SavedProgress::lives(0), 1);
    EXPECT_EQ(SavedProgress::owned(), (SavedProgress::Crystals{}));
    EXPECT_EQ(SavedProgress::priceOf(1), (SavedProgress::Crystals{3, 3, 3, 3, 3}));
    // No car costs nothing, so the affords check on this price passes even with no crystals owned.
    EXPECT_EQ(SavedProgress::priceOf(std::nullopt), (SavedProgress::Crystals{}));
    EXPECT_FALSE(SavedProgress::affords(SavedProgress::priceOf(1)));
    EXPECT_TRUE(SavedProgress::affords(SavedProgress::priceOf(std::nullopt)));
    EXPECT_EQ(SavedProgress::stepsLeft(Skill::normal, 0), 3);
    // One owned car with four skills of three steps each leaves 12.
    EXPECT_EQ(SavedProgress::stepsLeftOnOwnedCars(), 4 * 3);
}

TEST_F(SavedProgressTest, WonLevelsKeepTheirStarsAndTheOpenOneIsNext) {
    // The first three levels are won with 3, 1 and 2 stars, and the 9 marks the open one, so the
    // next level is index 3.
    setLevels("3,1,2,9");
    EXPECT_EQ(SavedProgress::levels()[0], 3);
    EXPECT_EQ(SavedProgress::nextLevel(), 3);
    EXPECT_EQ(SavedProgress::levelsWon(), 3);
    EXPECT_TRUE(SavedProgress::won(1));
    EXPECT_FALSE(SavedProgress::won(0)); // locked
    EXPECT_FALSE(SavedProgress::won(9)); // open

    setLevels("3,3");
    // After the two won levels only locked ones follow, and with no open level there is no next
    // one.
    EXPECT_EQ(SavedProgress::nextLevel(), std::nullopt);
}

TEST_F(SavedProgressTest, OnlyCarsUnlockedInARowCountAsOwnedWhileEveryUnlockedOneTrains) {
    store().setInt("cl2", 0); // car 2 bought, car 1 still locked
    store().setString("up0", "18,2,0");
    // Counting stops at the first locked car, so car 2 adds nothing here.
    EXPECT_EQ(SavedProgress::carsOwned(), 1);
    EXPECT_EQ(SavedProgress::firstLockedCar(), 1);
    // The sum is 21: nine steps left on one car and a full twelve on the other. Car 2 is included
    // although locked car 1 breaks the row.
    EXPECT_EQ(SavedProgress::stepsLeftOnOwnedCars(), 3 * 3 + 4 * 3);
}

TEST_F(SavedProgressTest, CrystalsOwnedAffordTheNextCarOnlyInEveryColour) {
    // Four colours match the price of 3 exactly and the fifth is one short, which alone must
    // refuse the purchase.
    for (const Color color : {Color::red, Color::green, Color::blue, Color::yellow}) {
        store().setInt(C_Enums::ToString(color), 3);
    }
    store().setInt(C_Enums::ToString(Color::purpur), 2);
    EXPECT_EQ(SavedProgress::owned(), (SavedProgress::Crystals{3, 3, 3, 3, 2}));
    EXPECT_FALSE(SavedProgress::affords(SavedProgress::priceOf(1)));
    store().setInt(C_Enums::ToString(Color::purpur), 4);
    EXPECT_TRUE(SavedProgress::affords(SavedProgress::priceOf(1)));
    // Writing 0 unlocks car 1, so cars 0 and 1 now form the row and car 2 is the first locked one.
    store().setInt("cl1", 0);
    EXPECT_EQ(SavedProgress::carsOwned(), 2);
    EXPECT_EQ(SavedProgress::firstLockedCar(), 2);
}

} // namespace
