// Traffic under a designer's balance numbers: the level's length, the bot-car models that
// come, how many share the road, what they carry, and what a pickup is worth.
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/progress/C_Balance.h"
#include "game/race/C_GameCar.h"
#include "game/race/C_GameDropCar.h"
#include "game/race/C_GameDropCars.h"
#include "game/race/C_GameDropPart.h"
#include "tests/game/race/RaceScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using race_test::RaceScene;
using testing_support::TestWorld;

namespace {

// The level whose numbers the fixture tunes; the tests must open this same level, since the other
// entries of mm_levels keep their designed values.
constexpr int kLevel = 2;
constexpr int kOnlyModel = 4;

struct TunedTraffic : ::testing::Test {
    TestWorld t;
    RaceScene s{t};

    void SetUp() override {
        C_Balance::Numbers numbers = C_Balance::f_Designed();
        C_Balance::Level& level = numbers.mm_levels[kLevel];
        level.m_length = 500.0f;
        // One bit for each model: 1u << 4 sets bit 4 alone, so no other model may come.
        level.m_botCarKinds = 1u << kOnlyModel;
        level.m_carsOnRoad = 1;
        level.m_itemShare = 66;
        level.m_diamondChance = 100;
        numbers.m_cristalsPerPickup = 3;
        // The numbers above are a local copy, so nothing changes before this call. The scene is
        // already built by then, as members are constructed before SetUp runs; each test opens the
        // race afterwards.
        C_Balance::f_Set(numbers);
    }
};

} // namespace

TEST_F(TunedTraffic, ATunedLevelSendsItsModelsOneAtATimeCarryingDiamonds) {
    s.f_OpenRace(kLevel, 0);
    EXPECT_EQ(C_GameDropCars::m_distanceLevel, 500.0f);
    s.carTrigger->setEnabled(false); // bot cars pass through the player car
    s.f_StartRace();
    std::set<C_GameDropCar*> seen;
    int items = 0;
    for (int frame = 0; frame < 60 * 40; ++frame) {
        t.step();
        ASSERT_EQ(C_GameDropCars::mm_dropCar[1], nullptr) << frame;
        C_GameDropCar* car = C_GameDropCars::mm_dropCar[0];
        // A car stays in slot 0 for many frames; the set lets its model and load be checked once,
        // on the first frame it is seen.
        if (!car || !seen.insert(car).second) {
            continue;
        }
        // Three neighbouring indices share a model, so 12, 13 and 14 all give 4.
        EXPECT_EQ(car->f_GetIndex() / 3, kOnlyModel);
        for (C_GameDropPart* part : car->mmh_dropPart) {
            if (part->gameObject().activeSelf()) {
                ++items;
                EXPECT_FALSE(part->f_IsCristal());
            }
        }
    }
    EXPECT_GE(seen.size(), 3u);
    EXPECT_GE(items, static_cast<int>(seen.size()));
}

TEST_F(TunedTraffic, APickupIsWorthTheTunedCrystalsAndTheDesignedGameComesBack) {
    s.f_OpenRace(kLevel, 0);
    s.car->f_AddCristal(C_Enums::CristalColor::blue);
    // One pickup adds the tuned 3 crystals to the count of its colour.
    EXPECT_EQ(s.car->mm_takeCristal[static_cast<size_t>(C_Enums::CristalColor::blue)], 3);
    // A new run starts from the designed numbers.
    TestWorld fresh;
    EXPECT_TRUE(C_Balance::f_Get() == C_Balance::f_Designed());
}
