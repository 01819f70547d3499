/*
 * Checks what happens when the player's car touches something during a race: crystals, diamonds,
 * bot cars and the finish line. Most tests open and start a race in RaceScene, then pass a
 * collider straight to onTriggerEnter2D; the later ones let the engine detect the contact from
 * positions. Results show up in the static race state of C_Game, C_GameCar and C_GameCarActive, in
 * the panels, in the sounds played and in the effect objects of the world. The race has to be
 * opened first, because that fills the pool the bot cars are taken from.
 */
#include "game/race/C_GameCarActive.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/world/World.h"
#include "game/race/C_Game.h"
#include "game/race/C_GameCar.h"
#include "game/race/C_GameDropCar.h"
#include "game/race/C_GameDropCars.h"
#include "game/race/C_GameDropPart.h"
#include "game/race/C_GameFinish.h"
#include "game/race/C_GamePanel.h"
#include "game/race/C_GamePanelBlue.h"
#include "game/race/C_GamePanelGreen.h"
#include "game/race/C_GamePanelRed.h"
#include "tests/game/race/RaceScene.h"

#include <gtest/gtest.h>

#include <string>

using race_test::RaceScene;
using testing_support::TestWorld;
using Color = C_Enums::CristalColor;

namespace {

// The scene is built on the world, so t must stay declared before s: members are constructed in
// that order and destroyed in reverse.
struct RaceContacts : ::testing::Test {
    TestWorld t;
    RaceScene s{t};

    // A bot car of the pool, put on the road by hand.
    C_GameDropCar& botCar() {
        // Takes the front car without removing it from the pool, so repeated calls return the same
        // car. The pool is empty until a race has been opened, and front() needs at least one
        // entry.
        C_GameDropCar& car = *C_GameDropCars::ml_dropCarsAll.front();
        car.gameObject().setActive(true);
        return car;
    }
    static engine::Collider2D& colliderOf(engine::Component& _component) {
        return *_component.gameObject().getComponent<engine::Collider2D>();
    }
    static engine::Collider2D& bodyOf(C_GameDropCar& _car) {
        // The collider that counts as a crash sits on the car's body object, not on the root
        // object of the bot car.
        return *_car.mh_transCarOnly->gameObject().getComponent<engine::Collider2D>();
    }
    // Sets up one item by hand, in place of the random choice made in a running race. The type and
    // colour are plain fields that the contact reads, so they must be set before the trigger is
    // called.
    C_GameDropPart& showItem(bool _isCristal, Color _color) {
        C_GameDropPart& part = *botCar().mmh_dropPart[2];
        part.gameObject().setActive(true);
        part.m_isCristal = _isCristal;
        part.me_color = _color;
        return part;
    }
    // The effects of that name on the screen.
    int shown(const std::string& _name) {
        int count = 0;
        for (const auto& object : t->objects()) {
            // Adds 1 for each object that has the name and is itself active; effects that are
            // switched off but still exist are not counted.
            count += object->name() == _name && object->activeSelf();
        }
        return count;
    }
};

} // namespace

TEST_F(RaceContacts, ACrystalIsCollectedIntoTheRacesCount) {
    s.f_OpenRace();
    s.f_StartRace();
    s.f_ClearSounds();
    C_GameDropPart& part = showItem(true, Color::yellow);
    s.carActive->onTriggerEnter2D(colliderOf(part));
    EXPECT_FALSE(part.gameObject().activeSelf());
    // Yellow is counted at index 3. The count belongs to the race, not yet to the player's saved
    // crystals.
    EXPECT_EQ(s.car->mm_takeCristal, (std::array<int, 5>{0, 0, 0, 1, 0}));
    EXPECT_EQ(s.f_OneShots(), (std::vector<std::string>{"Sound/Common/9_cristalAdd"}));
    EXPECT_EQ(shown("fx0") + shown("fx1"), 0);
}

TEST_F(RaceContacts, ADiamondShowsItsEffectAndStartsItsTimer) {
    struct Case {
        Color color;
        const char* effect;
        bool green, blue;
    };
    // Green and blue each start their own timer. Red shares the effect fx1 with blue but starts
    // neither timer.
    const Case cases[] = {{Color::green, "fx0", true, false},
                          {Color::blue, "fx1", false, true},
                          {Color::red, "fx1", false, false}};
    s.f_OpenRace();
    s.f_StartRace();
    for (const Case& c : cases) {
        // Clears the timer left running by the case before, which would otherwise spoil the check
        // of the timers that must be off.
        s.panel->f_Reset();
        s.f_ClearSounds();
        engine::Log::clearCapture();
        // Effects of earlier cases may still be showing, and blue and red both use fx1, so the
        // check is for one more than before.
        const int before = shown(c.effect);
        C_GameDropPart& part = showItem(false, c.color);
        s.carActive->onTriggerEnter2D(colliderOf(part));
        EXPECT_FALSE(part.gameObject().activeSelf());
        EXPECT_EQ(shown(c.effect), before + 1) << c.effect;
        EXPECT_EQ(s.green->m_isWork, c.green);
        EXPECT_EQ(s.blue->m_isWork, c.blue);
        EXPECT_TRUE(engine::Log::contains(C_Enums::ToString(c.color)));
        // Diamonds do not go into the crystal counts.
        EXPECT_EQ(s.car->mm_takeCristal, (std::array<int, 5>{}));
        EXPECT_EQ(s.f_OneShots(), (std::vector<std::string>{"Sound/Common/10_ZemchuzenaAdd"}));
    }
}

TEST_F(RaceContacts, ACrashCostsALifeBrakesHardAndProtectsFor089Seconds) {
    s.f_OpenRace(0, 6); // 3 lives, braking 100
    s.f_StartRace();
    // Lets the car gain speed first. One frame of crash braking takes about 3.46 (0.89 x 100 x
    // 2.33 / 60), and with less speed than that the drop checked below would run into zero.
    t.stepSeconds(2.0f);
    C_GameDropCar& first = botCar();
    s.carActive->onTriggerEnter2D(bodyOf(first));
    EXPECT_EQ(s.red->m_stepCur, 2);
    EXPECT_FALSE(first.mh_transCarOnly->gameObject().activeSelf());
    // The body is hidden and the bot car's own crash effect is shown in its place.
    EXPECT_TRUE(first.mh_objEffectPoke->activeSelf());
    EXPECT_EQ(shown("fx2"), 1);
    EXPECT_EQ(s.f_OneShotCount("Sound/Common/11_taran"), 1);
    EXPECT_TRUE(C_GameCarActive::m_isPoke);
    EXPECT_EQ(C_GameCarActive::m_speedDown, 2.33f);
    EXPECT_FALSE(C_GameCar::m_isSpeedUp);
    // Harder braking while the crash is taken.
    const float speed = C_GameCar::m_speedCur;
    t.step();
    EXPECT_FLOAT_EQ(C_GameCar::m_speedCur, speed - (1.0f / 60.0f) * 0.89f * 100.0f * 2.33f);
    // Another bot car in that time costs nothing.
    C_GameDropCar& second = *C_GameDropCars::ml_dropCarsAll.back();
    s.carActive->onTriggerEnter2D(bodyOf(second));
    EXPECT_EQ(s.red->m_stepCur, 2);
    EXPECT_TRUE(second.mh_transCarOnly->gameObject().activeSelf());
    EXPECT_EQ(s.f_OneShotCount("Sound/Common/11_taran"), 1);
    // 0.89 s after the contact: 53 frames are short of it, the 54th reaches it.
    t.step(52);
    EXPECT_TRUE(C_GameCarActive::m_isPoke);
    t.step();
    EXPECT_FALSE(C_GameCarActive::m_isPoke);
    EXPECT_EQ(C_GameCarActive::m_speedDown, 1.0f);
    EXPECT_TRUE(C_GameCar::m_isSpeedUp);
    // With lives left, a crash does not end the race.
    EXPECT_EQ(C_Game::me_statusGame, C_Enums::StatusGame::pull);
}

TEST_F(RaceContacts, TheEndOfACrashRestoresAccelerationEvenWhileTheFingerIsDown) {
    s.f_OpenRace(0, 6);
    s.f_StartRace();
    s.f_Press();
    // Holding for 20 frames turns the press into braking, so acceleration is off before the crash
    // happens.
    s.f_Hold(20);
    ASSERT_FALSE(C_GameCar::m_isSpeedUp);
    s.carActive->onTriggerEnter2D(bodyOf(botCar()));
    // Runs past the 0.89 seconds of the crash, whose end switches acceleration on without regard
    // to the finger that is still down.
    t.stepSeconds(1.0f);
    EXPECT_TRUE(C_GameCar::m_isSpeedUp);
}

TEST_F(RaceContacts, TheLastLifeLostEndsTheRaceAsLostEvenAtFullSpeed) {
    s.f_OpenRace(); // car 0: 1 life
    s.f_StartRace();
    // At top speed the crash must not be taken for anything but a loss.
    C_GameCar::m_speedCur = C_GameCar::m_carSpeedNormal;
    s.carActive->onTriggerEnter2D(bodyOf(botCar()));
    EXPECT_EQ(s.red->m_stepCur, 0);
    EXPECT_EQ(C_Game::me_statusGame, C_Enums::StatusGame::finish);
    EXPECT_FALSE(C_GameFinish::m_isWin);
    // The crash that takes the last life goes straight to the finish and starts no protection
    // time, so no timed change of the speed state is left to run into the finish.
    EXPECT_FALSE(C_GameCarActive::m_isPoke);
    EXPECT_FALSE(s.carActive->isSequenceRunning("Poke"));
}

TEST_F(RaceContacts, TheFinishLineWinsTheRace) {
    s.f_OpenRace();
    s.f_StartRace();
    s.carActive->onTriggerEnter2D(*s.finishLine->getComponent<engine::Collider2D>());
    EXPECT_EQ(C_Game::me_statusGame, C_Enums::StatusGame::finish);
    EXPECT_TRUE(C_GameFinish::m_isWin);
    EXPECT_EQ(s.f_OneShotCount("Sound/Common/12_finish"), 1);
    EXPECT_EQ(shown("fx3"), 1); // the first firework goes off at once
    t.stepSeconds(5.0f);
    // The number of fireworks is checked as a range, and the first one is part of it.
    EXPECT_GE(shown("fx3"), 8);
    EXPECT_LE(shown("fx3"), 12);
}

TEST_F(RaceContacts, OtherContactsAreIgnored) {
    s.f_OpenRace(0, 6);
    s.f_StartRace();
    // An object with a collider but none of the race components that the contact looks for.
    engine::GameObject& other = t->createObject("Sign", &s.game->gameObject());
    auto& box = other.addComponent<engine::BoxCollider2D>();
    s.f_ClearSounds();
    s.carActive->onTriggerEnter2D(box);
    EXPECT_TRUE(s.f_OneShots().empty());
    EXPECT_EQ(s.red->m_stepCur, 3);
    EXPECT_EQ(C_Game::me_statusGame, C_Enums::StatusGame::pull);
}

TEST_F(RaceContacts, ABotCarTouchingTheCarOnTheRoadIsACrash) {
    s.f_OpenRace(0, 6);
    s.f_StartRace();
    C_GameCar::m_speedCur = C_GameCar::m_carSpeedNormal;
    t.step(); // at top speed the first bot car enters
    C_GameDropCar* bot = C_GameDropCars::mm_dropCar[0];
    ASSERT_NE(bot, nullptr);
    // Moves the bot car onto the player and leaves it to the engine to report the contact in the
    // next frame, instead of calling the trigger by hand.
    bot->mh_transMain->setPosition(s.car->f_GetPosCur());
    t.step();
    EXPECT_EQ(s.red->m_stepCur, 2);
    EXPECT_TRUE(C_GameCarActive::m_isPoke);
    // The contact is reported once, not on every frame of the overlap.
    bot->mh_transMain->setPosition(s.car->f_GetPosCur());
    // Runs longer than the 0.89 seconds of protection, so a contact reported again later would not
    // be hidden by it.
    t.stepSeconds(1.0f);
    EXPECT_EQ(s.red->m_stepCur, 2);
}

// The fastest car meets the finish line with frames of every length up to the engine's
// cap: a line that jumps past the car between two frames still ends the race, once,
// wherever in a frame's step the line happens to start.
TEST(RaceFinishLine, ALongFrameThatCarriesTheLinePastTheCarStillWinsOnce) {
    const float frames[] = {1.0f / 60, 0.1f, 0.2f, 0.25f, 1.0f / 3};
    constexpr int kPhases = 8;
    // Each frame length is tried with the line starting at eight different offsets, as whether it
    // jumps over the car depends on both.
    for (float dt : frames) {
        for (int phase = 0; phase < kPhases; ++phase) {
            SCOPED_TRACE(testing::Message() << "frame " << dt << " phase " << phase);
            TestWorld t;
            RaceScene s{t};
            s.f_OpenRace(0, 14);
            s.f_StartRace();
            C_GameCar::m_speedCur = C_GameCar::m_carSpeedNormal;
            // The case relies on car 14 being this fast; should its saved default change, this
            // stops the test instead of quietly making it easier.
            ASSERT_EQ(C_GameCar::m_carSpeedNormal, 220.0f);
            // Puts the distance past the level's length, so the finish line appears in the next
            // frame without driving the whole level.
            C_GameDropCars::m_distanceCur = C_GameDropCars::m_distanceLevel + 1.0f;
            s.f_ClearSounds();
            t.step(1, dt); // the line appears at the top and makes its first step
            ASSERT_TRUE(s.finishLine->activeInHierarchy());
            // Somewhere within one step of the line.
            s.finishLine->transform().translate({0.0f, -0.6f * phase / kPhases, 0.0f});
            const bool ended = s.f_StepUntil(
                [&] {
                    // The condition does the stepping itself, so that the long frame length is
                    // used, and reports when the race has left its running state.
                    t.step(1, dt);
                    return C_Game::me_statusGame != C_Enums::StatusGame::pull;
                },
                200);
            ASSERT_TRUE(ended);
            EXPECT_TRUE(C_GameFinish::m_isWin);
            // The car rolls out over the line and the result shows; the line counted once.
            t.step(300, 1.0f / 60);
            EXPECT_TRUE(s.finish->mh_obFinishResult->activeSelf());
            EXPECT_EQ(s.f_OneShotCount("Sound/Common/12_finish"), 1);
        }
    }
}
