/*
 * Plays the race screen through simulated touches and checks what the controller does at each
 * stage: opening, starting, tapping, braking, finishing, restarting and leaving. Each test gets a
 * new world with a RaceScene built in it, opens a race with f_OpenRace, and from there presses,
 * holds and steps frames. Results are read from three places: the scene's objects, the static
 * members the race classes share, and the log of audio events. Because much of the race state is
 * static, order matters within a test, and values such as the car's side are saved before the
 * action that may change them.
 */
#include "game/race/C_Game.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/world/World.h"
#include "game/levels/C_LevelItem.h"
#include "game/race/C_GameCar.h"
#include "game/race/C_GameCarActive.h"
#include "game/race/C_GameDropCars.h"
#include "game/race/C_GameFinish.h"
#include "game/race/C_GamePanel.h"
#include "game/race/C_GamePanelRed.h"
#include "game/race/C_GameRoad.h"
#include "game/race/C_GameRoadType.h"
#include "tests/game/race/RaceScene.h"

#include <gtest/gtest.h>

using race_test::RaceScene;
using testing_support::TestWorld;
using Status = C_Enums::StatusGame;

namespace {

constexpr const char* kSoundCarStart = "Sound/Common/4_carStart";
constexpr const char* kSoundPovorot = "Sound/Common/8_changeRoadPart";

struct RaceController : ::testing::Test {
    // The world has to be declared before the scene, because the scene's constructor builds its
    // objects in it. Destruction runs the other way round, so the scene goes first.
    TestWorld t;
    RaceScene s{t};

    // Counts the Play events of the music source since the log was last cleared, adding each match
    // as 1. f_ClearSounds empties the same log, so a test that compares two counts must not call
    // it in between.
    int musicPlays() {
        int plays = 0;
        for (const engine::AudioEvent& event : t->audio().events()) {
            plays += event.source == "au_music" && event.kind == engine::AudioEventKind::Play;
        }
        return plays;
    }
};

} // namespace

TEST_F(RaceController, StartUpInitialisesThePartsAndLeavesTheRaceHidden) {
    // No step is needed here, since the scene's constructor has already run the first frame.
    EXPECT_EQ(C_Game::mc_this, s.game);
    EXPECT_EQ(C_GamePanel::mc_this, s.panel);
    EXPECT_EQ(C_GameRoad::mc_this, s.road);
    EXPECT_EQ(C_GameCar::mc_this, s.car);
    EXPECT_EQ(C_GameDropCars::mc_this, s.traffic);
    EXPECT_EQ(C_GameFinish::mc_this, s.finish);
    EXPECT_FALSE(s.game->gameObject().activeSelf());
    EXPECT_FALSE(s.finish->gameObject().activeSelf());
    EXPECT_TRUE(C_GameDropCars::ml_dropCarsAll.empty()); // the bot cars wait for a race
}

TEST_F(RaceController, OpeningTheRaceReadiesEveryPartInOrder) {
    // A zoomed-out camera from an earlier race: the road resets it before the car takes
    // its height from it.
    s.camera->setOrthographicSize(2.5f);
    // Level 4 and car 6 are what the checks below depend on: models[6] and its speeds follow from
    // the car, sceneries[1] and the distance of 56 from the level.
    s.f_OpenRace(4, 6);
    EXPECT_TRUE(s.game->gameObject().activeSelf());
    EXPECT_TRUE(s.game->mh_boxStart->enabled());
    EXPECT_EQ(C_Game::me_statusGame, Status::wait);
    EXPECT_FALSE(C_Game::m_isClick);
    EXPECT_FLOAT_EQ(s.camera->orthographicSize(), 1.0f);
    EXPECT_FLOAT_EQ(s.car->f_GetPosCur().y, -0.75f);
    EXPECT_TRUE(s.models[6]->activeSelf());
    EXPECT_EQ(s.car->mh_transCar, &s.models[6]->transform());
    EXPECT_EQ(C_GameCar::m_carSpeedNormal, 140.0f); // car 6's skill records
    EXPECT_EQ(C_GameCar::m_carSpeedUp, 38.0f);
    EXPECT_EQ(C_GameCar::m_carSpeedDown, 100.0f);
    EXPECT_EQ(C_GameCar::m_carSpeedRot, 62.0f);
    EXPECT_EQ(s.red->m_stepCur, 3);
    EXPECT_EQ(C_GameRoad::mc_roadType, s.sceneries[1]);
    EXPECT_EQ(C_GameDropCars::m_distanceLevel, 56.0f);
    EXPECT_TRUE(C_GameCar::m_isSpeedUp);
    EXPECT_FALSE(s.finish->gameObject().activeSelf());
    // The race music takes over from the menu music.
    t.stepSeconds(3.5f);
    // Nothing clears the log in this test, so it still holds the play from the scene's first frame
    // besides the one for the race.
    EXPECT_EQ(musicPlays(), 2);
}

TEST_F(RaceController, LeavingTheRaceHidesItsPartsAndStopsItsClock) {
    s.f_OpenRace(2, 3);
    s.f_StartRace();
    // Checked before leaving, so that finding the sequence stopped later shows it was ended and
    // not that it never ran.
    ASSERT_TRUE(s.road->isSequenceRunning("Pull"));
    s.f_LeaveRaceTo(*s.level);
    EXPECT_FALSE(s.game->gameObject().activeSelf());
    EXPECT_FALSE(s.models[3]->activeSelf());
    EXPECT_EQ(s.car->mh_transCar, nullptr);
    EXPECT_FALSE(s.sceneries[2]->gameObject().activeSelf());
    EXPECT_FALSE(s.road->isSequenceRunning("Pull"));
    EXPECT_FALSE(s.traffic->isSequenceRunning("GenerationDrops"));
    EXPECT_FALSE(s.finish->gameObject().activeSelf());
}

TEST_F(RaceController, TheStartingPressDoesNotChangeSide) {
    s.f_OpenRace();
    const float side = C_GameCar::m_carPosSide;
    s.f_Press();
    EXPECT_EQ(C_Game::me_statusGame, Status::pull);
    // The press that starts the race does not become a pending tap, which is why the hold and
    // release below neither brake nor steer.
    EXPECT_FALSE(C_Game::m_isClick);
    EXPECT_EQ(s.f_OneShotCount(kSoundCarStart), 1);
    EXPECT_TRUE(s.road->isSequenceRunning("Pull"));
    EXPECT_TRUE(s.traffic->isSequenceRunning("GenerationDrops"));
    // 30 frames are half a second, well past the 0.189 s limit, so a press that counted would have
    // begun to brake by now.
    s.f_Hold(30);
    EXPECT_TRUE(C_GameCar::m_isSpeedUp);
    s.f_Release();
    EXPECT_TRUE(C_GameCar::m_isSpeedUp);
    EXPECT_EQ(C_GameCar::m_carPosSide, side);
    EXPECT_EQ(s.f_OneShotCount(kSoundPovorot), 0);
}

TEST_F(RaceController, APressUpTo0189SecondsIsATapALongerOneBrakes) {
    struct Case {
        int heldFrames; // frames held after the frame of the press, at 1/60 s
        bool sideChange;
    };
    // The cases sit on both sides of the limit: 11 frames are 11/60 = 0.183 s and still a tap, 12
    // frames are 0.2 s and brake.
    const Case cases[] = {{0, true}, {11, true}, {12, false}, {40, false}};
    s.f_OpenRace();
    s.f_StartRace();
    // All cases share one race, so each must leave the car settled in a lane. A side change still
    // under way would swallow the next case's tap.
    for (const Case& c : cases) {
        s.f_Hold(60);
        s.f_ClearSounds();
        s.f_Press();
        EXPECT_TRUE(C_Game::m_isClick);
        bool braked = false;
        for (int i = 0; i < c.heldFrames; ++i) {
            s.f_Hold(1);
            // Remembers braking seen in any held frame, since the release below sets m_isSpeedUp
            // back to true.
            braked = braked || !C_GameCar::m_isSpeedUp;
        }
        // Braking begins in the first frame past 0.189 s and ends the pending tap.
        EXPECT_EQ(braked, !c.sideChange) << c.heldFrames;
        EXPECT_EQ(C_Game::m_isClick, c.sideChange) << c.heldFrames;
        s.f_Release();
        EXPECT_TRUE(C_GameCar::m_isSpeedUp) << c.heldFrames;
        // The side reads 0 while the car is between lanes, so 0 right after the release means that
        // a side change has begun.
        EXPECT_EQ(C_GameCar::m_carPosSide == 0.0f, c.sideChange) << c.heldFrames;
        EXPECT_EQ(s.f_OneShotCount(kSoundPovorot), c.sideChange ? 1 : 0) << c.heldFrames;
        t.stepSeconds(1.0f); // the side change is over
    }
}

TEST_F(RaceController, HoldingBrakesTheCarUntilReleased) {
    s.f_OpenRace();
    s.f_StartRace();
    // Two seconds of driving build up speed, so that braking has something to take away.
    s.f_Hold(120);
    const float before = C_GameCar::m_speedCur;
    s.f_Press();
    s.f_Hold(30);
    EXPECT_FALSE(C_GameCar::m_isSpeedUp);
    EXPECT_LT(C_GameCar::m_speedCur, before);
    s.f_Release();
    const float released = C_GameCar::m_speedCur;
    s.f_Hold(1);
    EXPECT_GT(C_GameCar::m_speedCur, released);
}

TEST_F(RaceController, ASecondTapDuringASideChangeDoesNothing) {
    s.f_OpenRace();
    s.f_StartRace();
    const float side = C_GameCar::m_carPosSide;
    s.f_Press();
    s.f_Release();
    ASSERT_EQ(C_GameCar::m_carPosSide, 0.0f);
    s.f_Press();
    s.f_Release();
    EXPECT_EQ(s.f_OneShotCount(kSoundPovorot), 1);
    // The side stays 0 during the change and then takes the opposite sign. The wait is capped at
    // 120 frames, or two seconds.
    ASSERT_TRUE(s.f_StepUntil([] { return C_GameCar::m_carPosSide != 0.0f; }, 120));
    EXPECT_EQ(C_GameCar::m_carPosSide, -side);
}

TEST_F(RaceController, AfterTheRaceEndsEveryTouchIsIgnoredUntilTheNextReset) {
    s.f_OpenRace();
    // The losing pass runs in the scene the winning pass has reset, so its start also shows that
    // touches work again after a reset.
    for (const bool win : {true, false}) {
        s.f_StartRace();
        // 200 frames, about 3.3 s, give the car enough speed to be still moving when the ignored
        // touch is checked.
        s.f_Hold(200);
        win ? s.game->f_FinishOK() : s.game->f_FinishEND();
        EXPECT_EQ(C_Game::me_statusGame, Status::finish);
        EXPECT_EQ(C_GameFinish::m_isWin, win);
        EXPECT_FALSE(s.game->mh_boxStart->enabled());
        EXPECT_FALSE(C_GameCar::m_isSpeedUp);
        const float side = C_GameCar::m_carPosSide;
        s.f_ClearSounds();
        // Still rolling out.
        s.f_Press();
        s.f_Release();
        EXPECT_GT(C_GameCar::m_speedCur, 0.0f);
        EXPECT_EQ(C_Game::me_statusGame, Status::finish);
        EXPECT_FALSE(C_Game::m_isClick);
        EXPECT_EQ(C_GameCar::m_carPosSide, side);
        EXPECT_FALSE(C_GameCar::m_isSpeedUp);
        EXPECT_TRUE(s.f_OneShots().empty());
        // Stopped, the result shown: the restart button's reset.
        ASSERT_TRUE(s.f_StepUntil([&] { return s.finish->mh_obFinishResult->activeSelf(); }, 600));
        s.game->f_Reset();
        EXPECT_EQ(C_Game::me_statusGame, Status::wait);
        EXPECT_TRUE(s.game->mh_boxStart->enabled());
        // This tells most in the winning pass, where the flag was true until the reset.
        EXPECT_FALSE(C_GameFinish::m_isWin);
        s.game->f_ActiveOn();
    }
}

TEST_F(RaceController, FinishPokeEndsTheRaceAndKeepsTheOutcome) {
    s.f_OpenRace();
    s.f_StartRace();
    // Set by hand to true because a flag left at false could not show whether f_FinishPoke keeps
    // the outcome or clears it.
    C_GameFinish::m_isWin = true;
    s.game->f_FinishPoke();
    EXPECT_EQ(C_Game::me_statusGame, Status::finish);
    EXPECT_FALSE(s.game->mh_boxStart->enabled());
    EXPECT_TRUE(C_GameFinish::m_isWin);
}

TEST_F(RaceController, ALevelTileUnderThePointerGetsTheTap) {
    engine::GameObject& object = t->createObject("Tile", &s.game->gameObject());
    // In the middle of the view, where f_Press points, and in front of the touch area, so both lie
    // under the same press.
    object.transform().setPosition({0, 0, -2});
    object.setTag("but");
    object.addComponent<engine::BoxCollider>().setSize({0.3f, 0.3f, 0.1f});
    auto& tile = object.addComponent<C_LevelItem>();
    tile.mh_but = &t->createObject("But", &object).addComponent<engine::SpriteRenderer>();
    tile.m_levelIndex = 7;
    tile.m_isLock = C_LevelItem::kOpen;
    // f_OpenRace writes m_levelSelected itself, so the tap has to come afterwards for the 7 to be
    // the tile's doing.
    s.f_OpenRace();
    s.f_Press();
    s.f_Release();
    t.stepSeconds(0.2f);
    EXPECT_EQ(C_LevelItem::m_levelSelected, 7);
    // The touch area behind the tile was not reached.
    EXPECT_EQ(C_Game::me_statusGame, Status::wait);
}

TEST_F(RaceController, RestartingPutsTheRaceBackToWaitWithFullLivesAndTheSameMusic) {
    s.f_OpenRace(0, 6);
    t.stepSeconds(3.5f);
    s.f_StartRace();
    // Two pokes take the lives from 3 to 1, so the 3 expected after the reset cannot be a
    // leftover.
    s.panel->f_Poke();
    s.panel->f_Poke();
    ASSERT_EQ(s.red->m_stepCur, 1);
    s.game->f_FinishEND();
    ASSERT_TRUE(s.f_StepUntil([&] { return s.finish->mh_obFinishResult->activeSelf(); }, 600));
    // Counted just before the reset. An equal count after the same 3.5 s wait as at the opening
    // means that the music was not started again.
    const int plays = musicPlays();
    s.game->f_Reset();
    s.game->f_ActiveOn();
    t.stepSeconds(3.5f);
    EXPECT_EQ(C_Game::me_statusGame, Status::wait);
    EXPECT_EQ(s.red->m_stepCur, 3);
    EXPECT_EQ(C_GameCar::m_speedCur, 0.0f);
    EXPECT_EQ(musicPlays(), plays);
}
