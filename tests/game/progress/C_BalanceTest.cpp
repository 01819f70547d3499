// The car table of the balance numbers is what a new progress stores, and what training
// costs.
#include "game/progress/C_Balance.h"

#include "engine/world/World.h"
#include "game/garage/CE_TrainingPrice.h"
#include "game/progress/C_db.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using testing_support::TestWorld;

TEST(C_Balance, ANewProgressStoresTheTunedCarTableAndTrainingPrices) {
    TestWorld t;
    // A local set of numbers: editing it changes nothing until f_Set, which must come before
    // f_Init because that call writes them to the store.
    C_Balance::Numbers numbers = C_Balance::f_Designed();
    C_Balance::Car& car = numbers.mm_cars[2];
    car.m_lives = 4;
    car.m_price = 7;
    car.m_trainingPrice = 12;
    car.mm_skills[static_cast<size_t>(C_Enums::CarSkill::normal)] = {100, 3, 2};
    C_Balance::f_Set(numbers);
    C_db::f_Init();
    engine::SettingsStore& store = engine::World::current().store();
    EXPECT_EQ(store.getInt("ch2"), 4);
    EXPECT_EQ(store.getString("clv2"), "7,7,7,7,7");
    // The edited skill is stored as value, step and trainings left. The "up" skill was not edited
    // and keeps its designed numbers.
    EXPECT_EQ(store.getString("normal2"), "100,3,2");
    EXPECT_EQ(store.getString("up2"), "24,2,3");
    EXPECT_EQ(store.getString("clv3"), "10,10,10,10,10");
    EXPECT_TRUE(C_db::f_IsCarLock(2));
    EXPECT_EQ(CE_TrainingPrice::f_Get(2, C_Enums::CarSkill::rot).m_needCountCristal, 12);
    // Car 3 was left alone, so its 5 beside the 12 of car 2 shows that the price is kept per car.
    EXPECT_EQ(CE_TrainingPrice::f_Get(3, C_Enums::CarSkill::rot).m_needCountCristal, 5);
}
