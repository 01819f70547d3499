/*
 * Checks how the road turns the car's speed into motion: camera zoom, surface scroll, sliding
 * scenery and the distance handed to the other cars. Most tests open and start a race, let the
 * world step or set the static speed directly, and compare the result with the formula for one
 * frame. They also follow the road's Pull sequence through its phases: driving, standing still
 * with the sequence running, and rolling out after the finish until the result screen takes over.
 * Since speed and distance are static members, a test that needs a certain speed writes it right
 * before the step or call under test.
 */
#include "game/race/C_GameRoad.h"

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/race/C_Game.h"
#include "game/race/C_GameCar.h"
#include "game/race/C_GameDropCars.h"
#include "game/race/C_GameFinish.h"
#include "game/race/C_GameRoadType.h"
#include "game/shell/C_Constants.h"
#include "tests/game/race/RaceScene.h"

#include <gtest/gtest.h>

using race_test::RaceScene;
using testing_support::TestWorld;

namespace {

// The length of one world step in seconds; the expected values below multiply a rate per second by
// it.
constexpr float kFrame = 1.0f / 60.0f;

struct RaceRoad : ::testing::Test {
    TestWorld t;
    RaceScene s{t};

    float roadOffset() const { return s.roadRender->material().textureOffset.y; }
};

} // namespace

TEST_F(RaceRoad, TheLevelChoosesOneOfThreeLooks) {
    struct Case {
        int level;
        size_t look;
    };
    // The look matches the remainder of the level divided by three: 4 gives 1, 59 gives 2, and 3
    // starts again at 0.
    const Case cases[] = {{0, 0}, {4, 1}, {5, 2}, {59, 2}, {3, 0}};
    for (const Case& c : cases) {
        s.f_OpenRace(c.level);
        EXPECT_EQ(C_GameRoad::m_roadIndexActive, static_cast<int>(c.look)) << c.level;
        EXPECT_EQ(s.roadRender->material().color, s.road->mp_matRoad[c.look].color) << c.level;
        EXPECT_EQ(C_GameRoad::mc_roadType, s.sceneries[c.look]);
        EXPECT_TRUE(s.sceneries[c.look]->gameObject().activeSelf());
        s.f_LeaveRaceTo(*s.level);
        // Leaving the race has to hide the scenery, or the next level's look would appear together
        // with this one.
        EXPECT_FALSE(s.sceneries[c.look]->gameObject().activeSelf()) << c.level;
    }
}

TEST_F(RaceRoad, EveryFrameZoomsOutWithTheSpeedAndScrollsTheRoad) {
    s.f_OpenRace(0, 12);
    s.f_StartRace();
    for (int frame = 0; frame < 400; ++frame) {
        const float offset = roadOffset();
        t.step();
        // Read after the step, and the values below match this speed and not the one before, so
        // the car must change its speed earlier in a frame than the road uses it.
        const float v = C_GameCar::m_speedCur;
        ASSERT_FLOAT_EQ(s.camera->orthographicSize(), 1.0f + 1.5f * v / C_Constants::kSpeedWorldMax)
            << frame;
        // The car's height is tied to the view: y is -0.75 at size 1 and -1.5 at size 2, so it
        // moves down as the view widens.
        ASSERT_FLOAT_EQ(s.car->f_GetPosCur().y, -0.75f * s.camera->orthographicSize());
        // At a speed of 100 the surface scrolls 0.377 a second, or about 0.0063 in one frame.
        ASSERT_NEAR(roadOffset() - offset, kFrame * 0.00377f * v, 1e-6f) << frame;
        ASSERT_FLOAT_EQ(C_GameDropCars::m_distanceLastStep,
                        kFrame * v / C_Constants::kSpeedWorldMax * 4.7f);
    }
    // Shows that the formulas were tested over a wide range of speeds and not just near 0.
    EXPECT_GT(C_GameCar::m_speedCur, 100.0f);
}

TEST_F(RaceRoad, BrakingToAStandstillKeepsTheClockRunningAtRest) {
    s.f_OpenRace();
    s.f_StartRace();
    t.stepSeconds(1.0f);
    s.f_Press();
    s.f_Hold(200);
    EXPECT_EQ(C_GameCar::m_speedCur, 0.0f);
    // Standing still during a race does not end the sequence; it goes on with steps of length 0.
    // After a finish, a speed of 0 does end it.
    EXPECT_TRUE(s.road->isSequenceRunning("Pull"));
    EXPECT_FLOAT_EQ(s.camera->orthographicSize(), 1.0f);
    const float offset = roadOffset();
    const float distance = C_GameDropCars::m_distanceCur;
    const float piece = s.sceneries[0]->mh_trans_A->localPosition().y;
    s.f_Hold(30);
    // Compared exactly, since at speed 0 not even a tiny drift may build up over the 30 steps.
    EXPECT_EQ(roadOffset(), offset);
    EXPECT_EQ(C_GameDropCars::m_distanceCur, distance);
    EXPECT_EQ(s.sceneries[0]->mh_trans_A->localPosition().y, piece);
}

TEST_F(RaceRoad, ScenerySlidesDownAndAPieceBelowMinus21JumpsUp40) {
    s.f_OpenRace();
    s.f_StartRace();
    C_GameCar::m_speedCur = 80.0f;
    C_GameRoadType& scenery = *s.sceneries[0];
    // Just 0.01 above the limit, so a single move at speed 80 takes this piece past -21, while the
    // other stays far from it.
    scenery.mh_trans_A->setLocalPosition({0.5f, -20.99f, 0.2f});
    scenery.mh_trans_B->setLocalPosition({0.5f, 19.01f, 0.2f});
    const float move = kFrame * (80.0f / C_Constants::kSpeedWorldMax) * 4.7f;
    EXPECT_FLOAT_EQ(scenery.f_Moving(), move);
    // The shared step is negative because things move down; the value for the other cars is 0.4 of
    // it.
    EXPECT_FLOAT_EQ(A_GameRoadPart::m_widthMetr, -move);
    EXPECT_FLOAT_EQ(A_GameRoadPart::f_GetSpeedCarBot(), -0.4f * move);
    // The jump adds 40 to the moved position and does not set a fixed one, so the overshoot below
    // -21 is kept. 40 is twice the 20 between the two pieces, which puts this one on top of the
    // other again.
    EXPECT_FLOAT_EQ(scenery.mh_trans_A->localPosition().y, -20.99f - move + 40.0f);
    EXPECT_FLOAT_EQ(scenery.mh_trans_B->localPosition().y, 19.01f - move);
    EXPECT_EQ(scenery.mh_trans_A->localPosition().x, 0.5f);
    EXPECT_EQ(scenery.mh_trans_A->localPosition().z, 0.2f);
}

TEST_F(RaceRoad, ATurnedPieceMovesAlongItsOwnAxis) {
    s.f_OpenRace();
    s.f_StartRace();
    C_GameCar::m_speedCur = 80.0f;
    C_GameRoadType& scenery = *s.sceneries[0];
    engine::Transform& upright = *scenery.mh_trans_A;
    engine::Transform& turned = *scenery.mh_trans_B;
    // Both pieces start from the same place, so the rotation alone accounts for the different
    // directions.
    upright.setLocalPosition({0.5f, 3.0f, 0.2f});
    turned.setLocalPosition({0.5f, 3.0f, 0.2f});
    turned.setLocalRotationZ(90.0f); // its own y axis points to the world's -x
    const engine::Vec3 uprightBefore = upright.position();
    const engine::Vec3 turnedBefore = turned.position();
    const float move = scenery.f_Moving();
    EXPECT_EQ(upright.position().x, uprightBefore.x);
    EXPECT_FLOAT_EQ(upright.position().y, uprightBefore.y - move);
    // Down its own axis is +x in the world here. Lowering the local y of both pieces would move
    // this one down as well.
    EXPECT_NEAR(turned.position().x, turnedBefore.x + move, 1e-6f);
    EXPECT_NEAR(turned.position().y, turnedBefore.y, 1e-6f);
}

TEST_F(RaceRoad, EachRaceStartsTheSceneryAndTheRoadAfresh) {
    s.f_OpenRace();
    s.f_StartRace();
    t.stepSeconds(3.0f);
    ASSERT_NE(s.sceneries[0]->mh_trans_A->localPosition().y, 0.0f);
    ASSERT_NE(s.road->m_roadMetr, 0.0f);
    // Standing, so that the first step, which runs at once, moves nothing.
    C_GameCar::m_speedCur = 0.0f;
    C_GameCar::m_isSpeedUp = false;
    // Called directly, without opening the screen again, so the values below are set by f_Pull
    // itself.
    s.road->f_Pull();
    EXPECT_EQ(s.sceneries[0]->mh_trans_A->localPosition().y, 0.0f);
    EXPECT_EQ(s.sceneries[0]->mh_trans_B->localPosition().y, 20.0f);
    EXPECT_EQ(s.road->m_roadMetr, 0.0f);
    EXPECT_EQ(s.camera->orthographicSize(), 1.0f);
}

// After the finish the road keeps running for the sake of the camera: the car brakes, the view
// narrows, and the scenery and the distance stay where they were. The result may not show before
// the car stands.
TEST_F(RaceRoad, AfterTheRaceTheCarRollsOutThenTheResultShows) {
    s.f_OpenRace(); // car 0: braking 35
    s.f_StartRace();
    C_GameCar::m_speedCur = 80.0f;
    t.step();
    s.game->f_FinishEND();
    engine::Log::clearCapture();
    const float scenery = s.sceneries[0]->mh_trans_A->localPosition().y;
    const float distance = C_GameDropCars::m_distanceCur;
    t.step();
    EXPECT_TRUE(engine::Log::contains("finish  <>  80"));
    EXPECT_FLOAT_EQ(C_GameCar::m_speedCur, 80.0f - kFrame * 2.1f * 35.0f);
    // 80 / (2.1 x 35 / 60) = 65.3 frames of rolling out.
    int frames = 1;
    // The limit of 100 ends the loop if the car does not stop; the exact count is checked
    // afterwards.
    while (C_GameCar::m_speedCur > 0.0f && frames < 100) {
        float size = s.camera->orthographicSize();
        t.step();
        ++frames;
        ASSERT_LT(s.camera->orthographicSize(), size);
        ASSERT_FALSE(s.finish->mh_obFinishResult->activeSelf()) << frames;
    }
    EXPECT_EQ(frames, 66);
    EXPECT_EQ(s.sceneries[0]->mh_trans_A->localPosition().y, scenery);
    EXPECT_EQ(C_GameDropCars::m_distanceCur, distance);
    // The speed has reached 0 in the step before, and it takes one more for the road to end its
    // sequence and show the result.
    t.step();
    EXPECT_TRUE(s.finish->gameObject().activeSelf());
    EXPECT_TRUE(s.finish->mh_obFinishResult->activeSelf());
    EXPECT_FALSE(s.road->isSequenceRunning("Pull"));
}

TEST_F(RaceRoad, ACarStandingAtTheEndShowsTheResultAtOnce) {
    s.f_OpenRace();
    s.f_StartRace();
    C_GameCar::m_speedCur = 0.0f;
    // Acceleration is cleared along with the speed, so the car is still at a standstill when the
    // finish is handled.
    C_GameCar::m_carSpeedUp = 0.0f;
    s.game->f_FinishOK();
    t.step();
    EXPECT_TRUE(s.finish->mh_obFinishResult->activeSelf());
    EXPECT_TRUE(engine::Log::contains("finish  <>  0"));
}

// The scroll position is kept between races, and the road shows it: activating the race
// screen again, with the same look or another, does not snap the surface back.
TEST_F(RaceRoad, TheShownOffsetFollowsTheScrollPositionKeptBetweenRaces) {
    // By remainder these are looks 0, 0, 1 and 2: first the same look twice, then a change to each
    // of the others.
    const int levels[] = {0, 0, 4, 2};
    for (int level : levels) {
        SCOPED_TRACE(level);
        s.f_OpenRace(level);
        // Compares the material with the stored position, whatever that is by now, since it
        // carries over from the race before.
        EXPECT_EQ(roadOffset(), s.road->m_roadMetr);
        s.f_StartRace();
        t.stepSeconds(2.0f);
        ASSERT_GT(s.road->m_roadMetr, 0.0f);
        EXPECT_EQ(roadOffset(), s.road->m_roadMetr);
        s.f_LeaveRaceTo(*s.level);
        // Checked again after leaving, because hiding the race must not put the surface and the
        // stored position out of step.
        EXPECT_EQ(roadOffset(), s.road->m_roadMetr);
    }
}
