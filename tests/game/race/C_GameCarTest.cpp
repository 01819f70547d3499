/*
 * Checks the player's car in a race: where it starts, how its speed changes per frame, how it
 * changes sides and how the crystals it collects reach the saved progress. Opening a race loads
 * the active car's skills from the stored records into static fields of C_GameCar; the tests set
 * or read those fields directly. Some call one method for a single step, others run frames of the
 * whole scene. The expected numbers follow from the stored skills, a frame of 1/60 second and
 * fixed factors.
 */
#include "game/race/C_GameCar.h"

#include "engine/base/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/storage/SettingsStore.h"
#include "engine/world/World.h"
#include "game/progress/C_db.h"
#include "game/race/C_Game.h"
#include "game/race/C_GameCarActive.h"
#include "game/shell/C_Constants.h"
#include "tests/game/race/RaceScene.h"

#include <gtest/gtest.h>

#include <cmath>

using race_test::RaceScene;
using testing_support::TestWorld;

namespace {

// Expected speeds are worked out with this length, so it has to match the frame length the test
// world steps with.
constexpr float kFrame = 1.0f / 60.0f;

struct RaceCar : ::testing::Test {
    TestWorld t;
    RaceScene s{t};
};

} // namespace

TEST_F(RaceCar, StartsOnEitherSideWithEqualChanceAtTheCarsHeight) {
    s.f_OpenRace();
    // The height depends on the camera size: -0.75 x 2 gives the -1.5 expected below.
    s.camera->setOrthographicSize(2.0f);
    int left = 0;
    constexpr int kResets = 400;
    for (int i = 0; i < kResets; ++i) {
        s.car->f_Reset();
        const engine::Vec3 position = s.car->f_GetPosCur();
        ASSERT_EQ(std::abs(C_GameCar::m_carPosSide), 1.0f);
        EXPECT_FLOAT_EQ(position.x, C_GameCar::m_carPosSide * 0.34f);
        EXPECT_FLOAT_EQ(position.y, -1.5f);
        // Adds 1 for each start on the left, which is side -1.
        left += C_GameCar::m_carPosSide < 0;
    }
    // Of 400 starts about 200 should be on the left. The limits of 160 and 240 lie four standard
    // deviations away, so chance alone rarely fails this.
    EXPECT_GT(left, kResets * 4 / 10);
    EXPECT_LT(left, kResets * 6 / 10);
}

TEST_F(RaceCar, ResetEmptiesTheCrystalsAndStopsTheCar) {
    s.f_OpenRace();
    // A crystal and some speed are set first, so that the reset has something to clear.
    s.car->f_AddCristal(C_Enums::CristalColor::blue);
    C_GameCar::m_speedCur = 50.0f;
    s.car->f_Reset();
    EXPECT_EQ(s.car->mm_takeCristal, (std::array<int, 5>{0, 0, 0, 0, 0}));
    EXPECT_EQ(C_GameCar::m_speedCur, 0.0f);
}

TEST_F(RaceCar, OneStepOfTheDrivingSpeedModel) {
    s.f_OpenRace(); // car 0: top speed 80, acceleration 18, braking 35
    struct Case {
        float speed;
        bool speedUp;
        // Multiplies the braking step only; it is 1 in normal driving and 2.33 during a crash.
        float crashFactor;
        float expected;
    };
    // 0.165 per frame for accelerating, and about 0.519 for braking on the line below.
    const float up = kFrame * 0.55f * 18.0f;
    const float down = kFrame * 0.89f * 35.0f;
    // The limit is applied to the speed found at the start of a step, not to its result. From 79.9
    // the car reaches 80.065, and only the step after that brings it to exactly 80. Braking works
    // the same way around 0, so code that reads the speed must cope with small values outside the
    // range.
    const Case cases[] = {
        {0.0f, true, 1.0f, up},
        {79.9f, true, 1.0f, 79.9f + up}, // may pass the top speed for one step
        {80.0f + up, true, 1.0f, 80.0f},
        {80.0f, true, 1.0f, 80.0f},
        {10.0f, false, 1.0f, 10.0f - down},
        {10.0f, false, 2.33f, 10.0f - down * 2.33f},
        {0.1f, false, 1.0f, 0.1f - down}, // may drop below 0 for one step
        {-0.2f, false, 1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        C_GameCar::m_speedCur = c.speed;
        C_GameCar::m_isSpeedUp = c.speedUp;
        C_GameCarActive::m_speedDown = c.crashFactor;
        s.car->f_SpeedUp_Down();
        EXPECT_FLOAT_EQ(C_GameCar::m_speedCur, c.expected) << c.speed << " " << c.speedUp;
    }
}

TEST_F(RaceCar, TheFinishingDecelerationIgnoresTheCrashFactor) {
    s.f_OpenRace();
    // 2.1 x 35 / 60 is 1.225 per frame, more than twice the normal braking.
    const float step = kFrame * 2.1f * 35.0f;
    struct Case {
        float speed;
        float expected;
    };
    // From 0.5 the speed drops to -0.725 for one step, and a negative speed is then set to 0.
    const Case cases[] = {{10.0f, 10.0f - step}, {0.5f, 0.5f - step}, {-0.1f, 0.0f}, {0.0f, 0.0f}};
    // Left at the crash value on purpose: none of the results may contain it.
    C_GameCarActive::m_speedDown = 2.33f;
    for (const Case& c : cases) {
        C_GameCar::m_speedCur = c.speed;
        s.car->f_SpeedDownForFinish();
        EXPECT_FLOAT_EQ(C_GameCar::m_speedCur, c.expected) << c.speed;
    }
}

TEST_F(RaceCar, ReachesTopSpeedInTheTimeItsSkillsGive) {
    struct Case {
        int car;
        float seconds; // top speed / (0.55 x acceleration)
    };
    // About 8.08 seconds for car 0 and 4.44 seconds for car 14.
    const Case cases[] = {{0, 80.0f / (0.55f * 18.0f)}, {14, 220.0f / (0.55f * 90.0f)}};
    for (const Case& c : cases) {
        s.f_OpenRace(0, c.car);
        s.f_StartRace();
        // The clock is read after the race has started, so the start is put two frames earlier;
        // the tolerance below is two frames as well.
        const double start = engine::Clock::timeExact() - 2 * kFrame;
        ASSERT_TRUE(s.f_StepUntil([&] { return s.car->f_IsSpeedMax(); }, 1000)) << c.car;
        EXPECT_NEAR(engine::Clock::timeExact() - start, c.seconds, 2 * kFrame) << c.car;
        EXPECT_FLOAT_EQ(s.car->f_GetSpeedCurLocal(), 1.0f);
        // The local speed is relative to the car's own top speed, so it is 1 here for both cars.
        // The world speed is relative to one constant shared by all cars, so a faster car gets a
        // higher value.
        EXPECT_FLOAT_EQ(s.car->f_GetSpeedCurWorld(),
                        C_GameCar::m_carSpeedNormal / C_Constants::kSpeedWorldMax);
        // Leaves the race so that the next pass opens a new one and loads the other car's skills.
        s.f_LeaveRaceTo(*s.level);
    }
}

TEST_F(RaceCar, TakesItsSkillsFromTheStoredRecords) {
    // Written before the race opens, because the skills are read at that point. The first field of
    // each record is the value used; "up3" and "down3" are untouched and give the defaults 27 and
    // 65.
    t->store().setString("normal3", "125,5,1");
    t->store().setString("rot3", "52.5,1,2");
    s.f_OpenRace(0, 3);
    EXPECT_EQ(C_GameCar::m_carSpeedNormal, 125.0f);
    EXPECT_EQ(C_GameCar::m_carSpeedUp, 27.0f);
    EXPECT_EQ(C_GameCar::m_carSpeedDown, 65.0f);
    EXPECT_EQ(C_GameCar::m_carSpeedRot, 52.5f);
}

TEST_F(RaceCar, ASideChangeCrossesTheRoadInTheTimeItsSkillGives) {
    s.f_OpenRace(); // car 0: side-change speed 38
    s.f_StartRace();
    const float from = C_GameCar::m_carPosSide;
    s.car->f_Povorot();
    // 0 means that the car is between the sides. It stays so during the whole crossing, and the
    // new side is set only at the end.
    EXPECT_EQ(C_GameCar::m_carPosSide, 0.0f);
    // 0.019 progress a frame: progress 1 is passed in the 53rd step, the first of which
    // ran at once.
    float maxTilt = 0.0f;
    for (int frame = 1; frame < 53; ++frame) {
        t.step();
        // The two signs cancel, leaving from x rotation. Starting left (-1) the tilt is negative
        // and starting right (1) it is positive, so the product is positive for the right tilt in
        // both directions.
        maxTilt = std::max(maxTilt, -from * -s.car->mh_transCar->localRotationZ());
        ASSERT_EQ(C_GameCar::m_carPosSide, 0.0f) << frame;
    }
    EXPECT_GT(s.car->f_GetPosCur().x * -from, 0.3f); // nearly across
    t.step();
    EXPECT_EQ(C_GameCar::m_carPosSide, -from);
    EXPECT_FLOAT_EQ(s.car->f_GetPosCur().x, -from * 0.34f);
    EXPECT_NEAR(s.car->mh_transCar->localRotationZ(), 0.0f, 1e-3f);
    // Towards the right the model tilts clockwise (negative), towards the left the other way.
    EXPECT_GT(maxTilt, 33.0f);
}

TEST_F(RaceCar, ASideChangeRequestDuringOneIsIgnoredWithoutASound) {
    s.f_OpenRace();
    s.f_StartRace();
    s.car->f_Povorot();
    // Ten frames bring the car part of the way across, so the second request falls inside the
    // running change.
    t.step(10);
    const float x = s.car->f_GetPosCur().x;
    s.car->f_Povorot();
    EXPECT_EQ(s.f_OneShotCount("Sound/Common/8_changeRoadPart"), 1);
    EXPECT_EQ(s.car->f_GetPosCur().x, x);
}

TEST_F(RaceCar, KeepsItsHeightWhileTheCameraZooms) {
    s.f_OpenRace();
    for (const float size : {1.0f, 1.6f, 2.5f}) {
        // At size 1.6 the car stands at -1.2: the height is a fixed share of the camera size, so
        // the car keeps its place on the screen.
        s.car->f_UpdateCarPos(size);
        EXPECT_FLOAT_EQ(s.car->f_GetPosCur().y, -0.75f * size);
    }
}

TEST_F(RaceCar, OnlyAWonRaceAddsItsCrystalsToThePlayers) {
    s.f_OpenRace();
    t->store().setInt("green", 4);
    using Color = C_Enums::CristalColor;
    for (const Color color : {Color::red, Color::green, Color::green, Color::purpur}) {
        s.car->f_AddCristal(color);
    }
    EXPECT_EQ(s.car->mm_takeCristal, (std::array<int, 5>{1, 2, 0, 0, 1}));
    // The collected crystals stay with the race until f_AddCristalInPlayer is called; a race that
    // ends without that call leaves the saved count at 4.
    EXPECT_EQ(C_db::f_GetCristalCount(Color::green), 4);
    s.car->f_AddCristalInPlayer();
    EXPECT_EQ(C_db::f_GetCristalCount(Color::red), 1);
    // The two collected are added to the 4 saved, not written over them.
    EXPECT_EQ(C_db::f_GetCristalCount(Color::green), 6);
    EXPECT_EQ(C_db::f_GetCristalCount(Color::blue), 0);
    EXPECT_EQ(C_db::f_GetCristalCount(Color::purpur), 1);
}

TEST_F(RaceCar, ShowsOnlyTheActiveCarsModelWhileTheRaceIsUp) {
    s.f_OpenRace(0, 9);
    for (int i = 0; i < RaceScene::kCars; ++i) {
        EXPECT_EQ(s.models[static_cast<size_t>(i)]->activeSelf(), i == 9) << i;
    }
    s.f_LeaveRaceTo(*s.menu);
    EXPECT_FALSE(s.models[9]->activeSelf());
    EXPECT_TRUE(s.car->gameObject().activeSelf()); // the car's own object is left alone
}

TEST_F(RaceCar, AnActiveCarWithoutAModelDrivesWithoutOne) {
    // The active car can come from damaged saved progress.
    s.f_OpenRace(0, 40);
    EXPECT_EQ(s.car->mh_transCar, nullptr);
    EXPECT_EQ(C_GameCar::m_carSpeedNormal, 0.0f); // no records either
    // The missing record leaves this skill at 0 too, so it is given a value by hand for the side
    // change to get anywhere. This has to come after opening the race, which loads the skills.
    C_GameCar::m_carSpeedRot = 38.0f;
    s.f_StartRace();
    s.car->f_Povorot();
    t.stepSeconds(2.0f);
    // A side other than 0 shows that the change ran to its end without a model to tilt.
    EXPECT_NE(C_GameCar::m_carPosSide, 0.0f);
    s.f_LeaveRaceTo(*s.menu);
    EXPECT_FALSE(s.game->gameObject().activeSelf());
}
