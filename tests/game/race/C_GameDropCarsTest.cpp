/*
 * Follows the bot cars, their items and the finish line through a race. The 45 cars live either in
 * the pool ml_dropCarsAll or in one of the slots of mm_dropCar; they enter when the player is at
 * top speed and go back when they leave the view. Once the distance driven exceeds the level's
 * length no more cars enter, and after the last one has left the finish line comes down. All of
 * this state is static and shared between races, so many tests check the invariant tying pool,
 * slots and active objects together. They usually start a race, force the top speed and then step
 * frames.
 */
#include "game/race/C_GameDropCars.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/SettingsStore.h"
#include "engine/world/World.h"
#include "game/race/A_GameRoadPart.h"
#include "game/race/C_Game.h"
#include "game/race/C_GameCar.h"
#include "game/race/C_GameDropCar.h"
#include "game/race/C_GameDropPart.h"
#include "game/race/C_GameFinish.h"
#include "tests/game/race/RaceScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

using race_test::RaceScene;
using testing_support::TestWorld;
using Status = C_Enums::StatusGame;

namespace {

// Three copies of each of 15 templates.
constexpr size_t kAllCars = 45;

struct RaceTraffic : ::testing::Test {
    TestWorld t;
    RaceScene s{t};

    // A race in which bot cars pass through the player car.
    void startRace(int _level = 0, int _car = 0) {
        s.f_OpenRace(_level, _car);
        // With the trigger off, neither bot cars nor the finish line can hit the player, so a race
        // lasts as long as a test needs. It is switched off after opening and before the first
        // frames run.
        s.carTrigger->setEnabled(false);
        s.f_StartRace();
    }
    // Writes the speed directly and so saves the roughly eight seconds car 0 needs to accelerate.
    // Cars enter only at this speed. It reads the loaded skill, so a race must have been opened.
    static void topSpeed() { C_GameCar::m_speedCur = C_GameCar::m_carSpeedNormal; }
    // A null slot is free; the others hold a car on the road.
    static size_t onRoad() {
        return static_cast<size_t>(std::count_if(C_GameDropCars::mm_dropCar.begin(),
                                                 C_GameDropCars::mm_dropCar.end(),
                                                 [](const C_GameDropCar* c) { return c; }));
    }
    static float lineY() { return C_GameFinish::mc_this->mh_transFinishLine->localPosition().y; }

    // Every bot car is in the pool (inactive) or in exactly one slot (active); slot 1 only
    // behind slot 0.
    ::testing::AssertionResult poolInvariant() const {
        const auto& pool = C_GameDropCars::ml_dropCarsAll;
        const auto& slots = C_GameDropCars::mm_dropCar;
        const std::vector<C_GameDropCar*> cars = s.f_AllBotCars();
        if (cars.size() != kAllCars || pool.size() + onRoad() != kAllCars) {
            return ::testing::AssertionFailure()
                   << "pool " << pool.size() << " + road " << onRoad();
        }
        if (slots[1] && !slots[0]) {
            return ::testing::AssertionFailure() << "slot 1 without slot 0";
        }
        for (C_GameDropCar* car : cars) {
            const auto inPool = std::count(pool.begin(), pool.end(), car);
            const auto inSlots = std::count(slots.begin(), slots.end(), car);
            if (inPool + inSlots != 1 || car->gameObject().activeSelf() != (inSlots == 1)) {
                return ::testing::AssertionFailure() << "car " << car->f_GetIndex();
            }
        }
        return ::testing::AssertionSuccess();
    }
};

} // namespace

TEST_F(RaceTraffic, TheFirstRaceMakesFortyFiveParkedCarsInThePoolAndLaterOnesNoMore) {
    // A reference to the static list, so it sees the cars added later in the test.
    const auto& pool = C_GameDropCars::ml_dropCarsAll;
    EXPECT_TRUE(pool.empty()); // start-up loads the sprites only
    EXPECT_TRUE(s.f_AllBotCars().empty());
    EXPECT_EQ(C_GameDropCars::mmp_cristals, s.cristals);
    s.f_OpenRace();
    ASSERT_EQ(pool.size(), kAllCars);
    for (size_t i = 0; i < pool.size(); ++i) {
        const C_GameDropCar& car = *pool[i];
        EXPECT_EQ(car.f_GetIndex(), static_cast<int>(i));
        EXPECT_EQ(car.gameObject().name(), std::to_string(i));
        EXPECT_FALSE(car.gameObject().activeSelf());
        EXPECT_EQ(car.gameObject().parent(), &s.traffic->gameObject());
        EXPECT_EQ(car.mh_transMain->localPosition().y, -15.0f);
    }
    // Three copies of each template, in template order.
    EXPECT_EQ(pool[3]->mh_transCarOnly->gameObject().name(), "bodyB");
    EXPECT_EQ(pool[6]->mh_transCarOnly->gameObject().name(), "bodyA");
    EXPECT_EQ(C_GameDropCar::m_maxProcent, 66);
    EXPECT_EQ(C_GameDropCars::mmp_cristals, s.cristals);
    EXPECT_EQ(C_GameDropCars::mmp_diamants, s.diamants);
    s.f_LeaveRaceTo(*s.level);
    // A second race on another level has to reuse the cars that exist; making new ones would grow
    // the scene with each race.
    s.f_OpenRace(1);
    EXPECT_EQ(pool.size(), kAllCars);
    EXPECT_EQ(s.f_AllBotCars().size(), kAllCars);
}

TEST_F(RaceTraffic, TheLevelsLengthGrowsByThreePerLevel) {
    struct Case {
        int level;
        float length;
    };
    // 44 plus 3 per level: level 10 gives 44 + 30 = 74 and level 59 gives 44 + 177 = 221.
    const Case cases[] = {{0, 44.0f}, {10, 74.0f}, {59, 221.0f}};
    for (const Case& c : cases) {
        s.f_OpenRace(c.level);
        EXPECT_EQ(C_GameDropCars::m_distanceLevel, c.length) << c.level;
        EXPECT_EQ(C_GameDropCars::m_distanceCur, 0.0f);
        s.f_LeaveRaceTo(*s.level);
    }
}

TEST_F(RaceTraffic, CarsEnterOnlyAtTopSpeedTheSecondOnceTheFirstIsBelowMinus015) {
    startRace();
    ASSERT_TRUE(s.f_StepUntil(
        [&] {
            // Holds in each frame looked at: the road is empty until top speed, and the first car
            // is there in the same frame that speed is reached.
            EXPECT_EQ(onRoad() > 0, s.car->f_IsSpeedMax());
            return s.car->f_IsSpeedMax();
        },
        600));
    // The first car entered in the frame the car reached its top speed.
    C_GameDropCar* first = C_GameDropCars::mm_dropCar[0];
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(C_GameDropCars::ml_dropCarsAll.size(), kAllCars - 1);
    EXPECT_EQ(std::abs(first->mh_transMain->localPosition().x), 0.34f);
    // The last two heights seen before the second car enters are kept. One has to be below -0.15
    // and the one before it not, which proves that the second car came in the very next frame
    // after the limit was crossed.
    float lastY = first->f_GetPosY();
    float beforeLastY = lastY;
    ASSERT_TRUE(s.f_StepUntil(
        [&] {
            if (C_GameDropCars::mm_dropCar[1]) {
                return true;
            }
            beforeLastY = lastY;
            lastY = first->f_GetPosY();
            return false;
        },
        600));
    EXPECT_LT(lastY, -0.15f);
    EXPECT_GE(beforeLastY, -0.15f);
    EXPECT_EQ(C_GameDropCars::mm_dropCar[0], first);
    EXPECT_TRUE(poolInvariant());
}

TEST_F(RaceTraffic, ThePoolInvariantHoldsInEveryFrameOfALongRace) {
    // Level 20 has a length of 104, and the trigger is off, so the race is still running after the
    // full minute.
    startRace(20, 0);
    for (int frame = 0; frame < 60 * 60; ++frame) {
        // A cycle of 600 frames: a long press from 300 to 360, a short one from 400 to 420 and
        // otherwise plain driving. This mixes braking, side changes and cars leaving at either
        // end.
        const int phase = frame % 600;
        if (phase == 300) {
            s.f_Press();
        } else if (phase == 360 || phase == 420) {
            s.f_Release();
        } else if (phase == 400) {
            s.f_Press(); // a tap
        } else {
            t.step();
        }
        // Brings the car back to top speed once per cycle, so that traffic keeps coming in between
        // the presses.
        if (frame % 600 == 100) {
            topSpeed();
        }
        ASSERT_TRUE(poolInvariant()) << frame;
    }
    EXPECT_EQ(C_Game::me_statusGame, Status::pull);
}

TEST_F(RaceTraffic, ACarThePlayerSlowsDownForLeavesAtTheTopAndTrafficResumesAtTopSpeed) {
    startRace();
    topSpeed();
    t.step();
    C_GameDropCar* car = C_GameDropCars::mm_dropCar[0];
    ASSERT_NE(car, nullptr);
    s.f_Press();
    s.f_Hold(20); // braking
    ASSERT_FALSE(C_GameCar::m_isSpeedUp);
    ASSERT_TRUE(s.f_StepUntil([] { return C_GameDropCars::mm_dropCar[0] == nullptr; }, 600));
    EXPECT_GT(car->mh_transMain->localPosition().y, -20.0f); // it left at the top, not below
    // Cars go back to the end of the pool's list.
    EXPECT_EQ(C_GameDropCars::ml_dropCarsAll.back(), car);
    EXPECT_FALSE(car->gameObject().activeSelf());
    // Taking a car off the road lets the player accelerate, finger down or not.
    EXPECT_TRUE(C_GameCar::m_isSpeedUp);
    // The free slot alone is not enough: the player first has to accelerate to top speed again,
    // which is why up to 20 seconds are allowed.
    EXPECT_TRUE(s.f_StepUntil([] { return C_GameDropCars::mm_dropCar[0] != nullptr; }, 1200));
    EXPECT_TRUE(s.car->f_IsSpeedMax());
}

TEST_F(RaceTraffic, ABotCarMovesWithTheRoadAndLeavesBelowTheView) {
    startRace();
    topSpeed();
    t.step();
    C_GameDropCar* car = C_GameDropCars::mm_dropCar[0];
    ASSERT_NE(car, nullptr);
    // A bot car moves by the road's movement less its own share, so on the screen it falls behind
    // the player only while the road is faster than it.
    const float step = A_GameRoadPart::f_GetSpeedCarBot() - s.traffic->f_GetCoeficientCarBot();
    const float y = car->f_GetPosY();
    t.step();
    EXPECT_NEAR(car->f_GetPosY() - y, step, 1e-5f);
    ASSERT_TRUE(s.f_StepUntil([&] { return !car->gameObject().activeSelf(); }, 600));
    // Slot 0 may already hold the car that was behind it, so the check is that this car is gone,
    // not that the slot is empty.
    EXPECT_NE(C_GameDropCars::mm_dropCar[0], car);
    EXPECT_EQ(std::count(C_GameDropCars::ml_dropCarsAll.begin(),
                         C_GameDropCars::ml_dropCarsAll.end(), car),
              1);
    // Parked cars wait at -15, well below the view.
    EXPECT_EQ(car->mh_transMain->localPosition().y, -15.0f);
}

TEST_F(RaceTraffic, ACarsItemsFollowItsLane) {
    s.f_OpenRace();
    topSpeed(); // a slower player would see each car drive off at once
    C_GameDropCar& car = *C_GameDropCars::ml_dropCarsAll.front();
    // Slots 0 to 3 can show in both lanes, 8 to 11 only for a car in the left lane and 4 to 7 only
    // for one in the right lane.
    const std::set<int> left{0, 1, 2, 3, 8, 9, 10, 11};
    const std::set<int> right{0, 1, 2, 3, 4, 5, 6, 7};
    int withItems = 0, eight = 0, cristals = 0, diamants = 0;
    std::set<C_Enums::CristalColor> cristalColors, diamantColors;
    engine::Log::clearCapture();
    for (int i = 0; i < 800; ++i) {
        // The car has to be switched on first, because that picks its lane, and the choice of
        // items depends on the lane. f_ActiveOff at the end of the pass hides the items again, so
        // each pass counts its own.
        car.f_ActiveOn();
        car.f_ShowRndDropPart();
        // m_isSideLeft is used as a number here, -1 for left and 1 for right, not as a yes or no.
        EXPECT_FLOAT_EQ(car.mh_transMain->localPosition().x, car.m_isSideLeft * 0.34f);
        // One unit above the top edge, less the first step of its movement.
        EXPECT_NEAR(car.mh_transMain->localPosition().y, 1.0f, 0.01f);
        const std::set<int>& allowed = car.m_isSideLeft < 0 ? left : right;
        int count = 0;
        for (int slot = 0; slot < C_GameDropCar::kDropPartCount; ++slot) {
            const C_GameDropPart& part = *car.mmh_dropPart[static_cast<size_t>(slot)];
            if (!part.gameObject().activeSelf()) {
                continue;
            }
            ++count;
            EXPECT_TRUE(allowed.count(slot)) << slot << " lane " << car.m_isSideLeft;
            EXPECT_EQ(part.mh_objCristal->activeSelf(), part.m_isCristal);
            EXPECT_EQ(part.mh_objDiamant->activeSelf(), !part.m_isCristal);
            const auto color = static_cast<size_t>(part.me_color);
            if (part.m_isCristal) {
                ++cristals;
                cristalColors.insert(part.me_color);
                EXPECT_EQ(part.mh_spRenCristal->sprite(), s.cristals[color]);
            } else {
                ++diamants;
                diamantColors.insert(part.me_color);
                EXPECT_EQ(part.mh_spRenDiamant->sprite(), s.diamants[color]);
            }
        }
        // Eight is the size of each lane's set, so a full car shows all the slots allowed to it.
        EXPECT_LE(count, 8);
        withItems += count > 0;
        eight += count == 8;
        car.f_ActiveOff();
    }
    // The chance is counted in thousandths: 969 stands for the share of 0.969 measured on the next
    // line.
    EXPECT_TRUE(engine::Log::contains("procent = 969"));
    EXPECT_NEAR(withItems / 800.0, 0.969, 0.03);
    // Among the cars that show items, 150 in 1100, or about 0.136, show all eight. The tolerances
    // leave room for the spread of 800 random tries.
    EXPECT_NEAR(eight / static_cast<double>(withItems), 150.0 / 1100.0, 0.04);
    EXPECT_NEAR(diamants / static_cast<double>(cristals + diamants), 0.14, 0.03);
    EXPECT_EQ(cristalColors.size(), 5u);
    using Color = C_Enums::CristalColor;
    // Crystals come in all five colours, diamonds in the two that start a timer.
    EXPECT_EQ(diamantColors, (std::set<Color>{Color::green, Color::blue}));
}

TEST_F(RaceTraffic, TakingACarOffTheRoadParksItAndHidesItsItems) {
    s.f_OpenRace();
    topSpeed();
    C_GameDropCar& car = *C_GameDropCars::ml_dropCarsAll.front();
    car.f_ActiveOn();
    car.f_ShowRndDropPart();
    car.f_CarPoke();
    EXPECT_FALSE(car.mh_transCarOnly->gameObject().activeSelf());
    EXPECT_TRUE(car.mh_objEffectPoke->activeSelf());
    // The body is moved and turned by hand, as a crash may leave it. Switching the car off must
    // reset x, y and the rotation but keep z, here 0.3, which decides what is drawn in front.
    car.mh_transCarOnly->setLocalPosition({0.1f, 0.2f, 0.3f});
    car.mh_transCarOnly->setLocalRotationZ(15);
    C_GameCar::m_isSpeedUp = false;
    car.f_ActiveOff();
    EXPECT_FALSE(car.gameObject().activeSelf());
    EXPECT_TRUE(C_GameCar::m_isSpeedUp);
    EXPECT_EQ(car.mh_transCarOnly->localPosition(), (engine::Vec3{0, 0, 0.3f}));
    EXPECT_EQ(car.mh_transCarOnly->localRotationZ(), 0.0f);
    EXPECT_EQ(car.mh_transMain->localPosition().y, -15.0f);
    // The item sequence must not outlive the car's time on the road, or it could show items on a
    // parked car.
    EXPECT_FALSE(car.isSequenceRunning("PullDropItem"));
    for (const C_GameDropPart* part : car.mmh_dropPart) {
        EXPECT_FALSE(part->gameObject().activeSelf());
    }
    // Back on the road the body shows again.
    car.f_ActiveOn();
    EXPECT_TRUE(car.mh_transCarOnly->gameObject().activeSelf());
    car.f_ActiveOff();
}

TEST_F(RaceTraffic, TheFinishNeedsMoreThanTheLevelsLength) {
    startRace();
    // Without acceleration the speed stays 0, so the distance changes only where the test changes
    // it.
    C_GameCar::m_carSpeedUp = 0.0f; // standing: the road adds no distance
    C_GameCar::m_speedCur = 0.0f;
    // Exactly the level's length is not enough; the comparison is strict, and the extra 0.001
    // below tips it.
    C_GameDropCars::m_distanceCur = C_GameDropCars::m_distanceLevel;
    t.step(3);
    EXPECT_FALSE(C_GameDropCars::m_isFinish);
    EXPECT_FALSE(s.finishLine->activeInHierarchy());
    s.traffic->f_AddDistans(0.001f);
    t.step();
    EXPECT_TRUE(C_GameDropCars::m_isFinish);
    EXPECT_TRUE(s.finish->gameObject().activeSelf());
    EXPECT_TRUE(s.finishLine->activeInHierarchy());
    EXPECT_FALSE(s.finish->mh_obFinishResult->activeSelf());
    EXPECT_FLOAT_EQ(lineY(), 1.44f);
    // Shown once: the line is not put back up later.
    s.finishLine->transform().setLocalPosition({0, 1.0f, 0});
    t.step(3);
    EXPECT_FLOAT_EQ(lineY(), 1.0f);
}

TEST_F(RaceTraffic, TheFinishLineComesDownOnlyOnceTheLastBotCarHasLeft) {
    startRace();
    topSpeed();
    t.step();
    ASSERT_NE(C_GameDropCars::mm_dropCar[0], nullptr);
    // The finish is due while a car is still on the road, so the line has to wait at its starting
    // height.
    C_GameDropCars::m_distanceCur = C_GameDropCars::m_distanceLevel + 1.0f;
    t.step();
    ASSERT_TRUE(C_GameDropCars::m_isFinish);
    while (onRoad() > 0) {
        EXPECT_FLOAT_EQ(lineY(), 1.44f);
        t.step();
    }
    EXPECT_EQ(C_GameDropCars::ml_dropCarsAll.size(), kAllCars); // no more cars came
    // Off until now so that the last bot cars could pass through the player; the line needs it on
    // to be noticed.
    s.carTrigger->setEnabled(true);
    float y = lineY();
    t.step();
    // The line comes down at the same rate as a bot car, so it seems to be part of the same
    // traffic.
    const float step = A_GameRoadPart::f_GetSpeedCarBot() - s.traffic->f_GetCoeficientCarBot();
    EXPECT_NEAR(lineY() - y, step, 1e-5f);
    // It reaches the car, which wins the race.
    ASSERT_TRUE(s.f_StepUntil([] { return C_Game::me_statusGame == Status::finish; }, 600));
    EXPECT_TRUE(C_GameFinish::m_isWin);
    EXPECT_EQ(onRoad(), 0u);
}

TEST_F(RaceTraffic, CarsOnTheRoadKeepMovingWhileThePlayerRollsOut) {
    startRace();
    topSpeed();
    t.step();
    C_GameDropCar* car = C_GameDropCars::mm_dropCar[0];
    ASSERT_NE(car, nullptr);
    // The player no longer drives, but the traffic sequence has to go on, or cars in view would
    // freeze during the roll-out.
    s.game->f_FinishEND();
    const float y = car->f_GetPosY();
    t.step(10);
    EXPECT_NE(car->f_GetPosY(), y);
    EXPECT_TRUE(s.traffic->isSequenceRunning("GenerationDrops"));
    // The parent of the cars still follows the camera size, which keeps the point where cars enter
    // at the upper edge.
    EXPECT_FLOAT_EQ(s.traffic->mh_transCars->position().y, s.camera->orthographicSize());
    ASSERT_TRUE(s.f_StepUntil([&] { return !car->gameObject().activeSelf(); }, 900));
    EXPECT_TRUE(poolInvariant());
}

TEST_F(RaceTraffic, TheNextRaceStartsWithEveryCarCollected) {
    startRace();
    topSpeed();
    t.step(200);
    ASSERT_GT(onRoad(), 0u);
    // Leaving stops the traffic with the race screen; the cars wait for the next race.
    s.f_LeaveRaceTo(*s.menu);
    EXPECT_FALSE(s.traffic->isSequenceRunning("GenerationDrops"));
    EXPECT_TRUE(poolInvariant());
    s.f_OpenRace();
    EXPECT_EQ(onRoad(), 0u);
    EXPECT_EQ(C_GameDropCars::ml_dropCarsAll.size(), kAllCars);
    EXPECT_TRUE(poolInvariant());
    // A restart in place collects them the same way.
    s.carTrigger->setEnabled(false);
    s.f_StartRace();
    topSpeed();
    t.step(200);
    ASSERT_GT(onRoad(), 0u);
    s.game->f_Reset();
    EXPECT_EQ(onRoad(), 0u);
    EXPECT_TRUE(poolInvariant());
}

TEST_F(RaceTraffic, SwitchingTheTrafficOffCollectsTheCarsAndStopsIt) {
    startRace();
    topSpeed();
    t.step(200);
    ASSERT_GT(onRoad(), 0u);
    s.traffic->f_ActiveOff();
    EXPECT_EQ(onRoad(), 0u);
    EXPECT_TRUE(poolInvariant());
    EXPECT_FALSE(s.traffic->isSequenceRunning("GenerationDrops"));
    // A further second shows that no car enters after the switch-off, even though the player is
    // still driving.
    t.step(60);
    EXPECT_EQ(onRoad(), 0u);
}

TEST_F(RaceTraffic, DamagedLevelDataDoesNotBreakTheItemChance) {
    t->store().setString("ld", "");
    s.f_OpenRace();
    topSpeed();
    C_GameDropCar& car = *C_GameDropCars::ml_dropCarsAll.front();
    // Initialises the car again under its own index, so that m_maxProcent is worked out from the
    // damaged data.
    car.f_Init(car.f_GetIndex());
    EXPECT_EQ(C_GameDropCar::m_maxProcent, 0);
    engine::Log::clearCapture();
    car.f_ActiveOn();
    car.f_ShowRndDropPart();
    // The largest 32-bit int: with a maximum of 0 the chance ends at the top of the range instead
    // of overflowing, and the car therefore shows items.
    EXPECT_TRUE(engine::Log::contains("procent = 2147483647"));
    EXPECT_TRUE(std::any_of(car.mmh_dropPart.begin(), car.mmh_dropPart.end(),
                            [](const C_GameDropPart* p) { return p->gameObject().activeSelf(); }));
    car.f_ActiveOff();
}
