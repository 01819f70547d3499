// The control keys in the real game, as every front end hands them in: Space or Enter on
// the race's touch area (a tap changes lanes, a hold brakes), Escape on the level map's
// back button, Escape or P on the race's pause.
#include "tests/e2e/E2eGame.h"

#include "app/frontend/KeyboardControls.h"
#include "content/scene/SceneNames.h"
#include "engine/input/Pointer.h"
#include "engine/world/World.h"
#include "game/garage/C_Menu.h"
#include "game/levels/C_Level.h"
#include "game/race/C_Game.h"
#include "game/race/C_GameCar.h"
#include "game/race/C_GamePause.h"
#include "game/shell/C_Core.h"
#include "game/shell/C_Enums.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace {

namespace names = content::names;
using e2e::E2eGame;
using engine::ControlKey;
using engine::InputEvent;
using KeyEvent = std::pair<ControlKey, bool>;

class KeyboardControlsTest : public testing::Test {
protected:
    KeyboardControlsTest() { game.waitSettled(); }

    // One frame in a front end's order: its keys join the queue, the world steps.
    void frame(std::initializer_list<KeyEvent> events = {}) {
        for (const auto& [key, down] : events) {
            game.world().pointer().push(down ? InputEvent::keyDown(key) : InputEvent::keyUp(key));
        }
        game.step();
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            frame();
        }
    }

    // Steps frames (the keys' included) until the condition holds, at most that long.
    template <class Condition> bool framesUntil(Condition condition, int maxFrames = 600) {
        for (int i = 0; i < maxFrames && !condition(); ++i) {
            frame();
        }
        return condition();
    }

    // Level 1 from the garage; the race waits for its first touch.
    void startRace() {
        game.tap(names::kButPlay);
        game.tap(names::levelTile(0));
        ASSERT_EQ(C_Core::mc_scenaActive, C_Game::mc_this);
        ASSERT_EQ(C_Game::me_statusGame, C_Enums::StatusGame::wait);
    }

    // Down and up within one frame, as a quick tap of the key.
    void tapKey(ControlKey key) { frame({{key, true}, {key, false}}); }

    bool held() { return game.world().pointer().held(); }

    E2eGame game{E2eGame::headlessOptions(E2eGame::freshDataDir())};
    app::frontend::KeyboardControls keys{game.world()};
};

TEST_F(KeyboardControlsTest, ATapOfSpaceOrEnterStartsTheRaceThenChangesLanes) {
    startRace();
    tapKey(ControlKey::Space);
    frame();
    ASSERT_EQ(C_Game::me_statusGame, C_Enums::StatusGame::pull);
    frames(60);
    for (ControlKey key : {ControlKey::Space, ControlKey::Enter, ControlKey::Space}) {
        const float from = C_GameCar::m_carPosSide;
        ASSERT_NE(from, 0.0f);
        tapKey(key);
        EXPECT_TRUE(framesUntil([&] { return C_GameCar::m_carPosSide == -from; }, 180))
            << static_cast<int>(key);
        EXPECT_FALSE(held());
        frames(30);
    }
}

TEST_F(KeyboardControlsTest, SpaceHeldBrakesAndLettingGoSpeedsUpAgain) {
    startRace();
    tapKey(ControlKey::Space);
    frames(120);
    const float side = C_GameCar::m_carPosSide;
    const float cruising = C_GameCar::m_speedCur;
    ASSERT_GT(cruising, 0.0f);

    frame({{ControlKey::Space, true}});
    frames(60);
    EXPECT_TRUE(held());
    EXPECT_FALSE(C_GameCar::m_isSpeedUp);
    const float braked = C_GameCar::m_speedCur;
    EXPECT_LT(braked, cruising);

    frame({{ControlKey::Space, false}});
    frames(30);
    EXPECT_FALSE(held());
    EXPECT_TRUE(C_GameCar::m_isSpeedUp);
    EXPECT_GT(C_GameCar::m_speedCur, braked);
    EXPECT_EQ(C_GameCar::m_carPosSide, side) << "a hold is no tap: the lane stays";
}

TEST_F(KeyboardControlsTest, SpaceAndEnterHoldTheTouchAreaUntilBothAreUp) {
    startRace();
    tapKey(ControlKey::Space);
    frames(60);
    frame({{ControlKey::Space, true}});
    frame({{ControlKey::Enter, true}});
    frame({{ControlKey::Space, false}});
    EXPECT_TRUE(held()) << "Enter still holds it";
    frame({{ControlKey::Enter, false}});
    EXPECT_FALSE(held());
}

TEST_F(KeyboardControlsTest, EscapeOnTheLevelMapGoesBackToTheGarage) {
    game.tap(names::kButPlay);
    ASSERT_EQ(C_Core::mc_scenaActive, C_Level::mc_this);
    frame({{ControlKey::Escape, true}, {ControlKey::Escape, false}});
    frame();
    EXPECT_TRUE(
        framesUntil([&] { return game.settled() && C_Core::mc_scenaActive == C_Menu::mc_this; }));
}

// Space outside the race and P outside the race have nothing to press.
TEST_F(KeyboardControlsTest, KeysWithNothingToPressTouchNothing) {
    for (ControlKey key : {ControlKey::Space, ControlKey::Pause}) {
        frame({{key, true}});
        EXPECT_FALSE(held()) << "in the garage";
        frame({{key, false}});
    }
    EXPECT_EQ(C_Core::mc_scenaActive, C_Menu::mc_this);
}

// In a race Escape and P each open the pause panel and continue the race, before and
// after its start; the race stays the screen on.
TEST_F(KeyboardControlsTest, EscapeOrPPausesAndContinuesTheRace) {
    startRace();
    const auto waitPause = [&](bool paused) {
        return framesUntil([&] { return C_GamePause::m_isPause == paused; });
    };
    for (ControlKey key : {ControlKey::Escape, ControlKey::Pause}) {
        tapKey(key);
        EXPECT_TRUE(waitPause(true));
        EXPECT_TRUE(game.world().timeHeld());
        tapKey(key);
        EXPECT_TRUE(waitPause(false));
        EXPECT_FALSE(game.world().timeHeld());
    }
    tapKey(ControlKey::Space);
    ASSERT_TRUE(framesUntil([] { return C_Game::me_statusGame == C_Enums::StatusGame::pull; }));
    frames(30);
    for (ControlKey key : {ControlKey::Pause, ControlKey::Escape}) {
        tapKey(key);
        EXPECT_TRUE(waitPause(true));
        tapKey(key);
        EXPECT_TRUE(waitPause(false));
    }
    EXPECT_EQ(C_Core::mc_scenaActive, C_Game::mc_this);
    EXPECT_EQ(C_Game::me_statusGame, C_Enums::StatusGame::pull);
}

} // namespace
