// The race's pause in the real game, through pointer presses: while the pause panel is
// up nothing moves, no timer runs out and no sound plays, for as long as it stays up; the
// race then goes on exactly as it would have without the pause. The panel also restarts
// the race and leaves for the level map.
#include "tests/e2e/E2eGame.h"

#include "content/scene/SceneNames.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Mixer.h"
#include "engine/base/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/world/World.h"
#include "game/levels/C_Level.h"
#include "game/race/C_Game.h"
#include "game/race/C_GameCar.h"
#include "game/race/C_GameCarActive.h"
#include "game/race/C_GameDropCar.h"
#include "game/race/C_GameDropCars.h"
#include "game/race/C_GameFinish.h"
#include "game/race/C_GamePanel.h"
#include "game/race/C_GamePanelGreen.h"
#include "game/race/C_GamePanelRed.h"
#include "game/race/C_GamePause.h"
#include "game/race/C_GameRoad.h"
#include "game/shell/C_Core.h"

#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <vector>

namespace {

namespace names = content::names;
using e2e::E2eGame;

constexpr int kTenSeconds = 600;

// What the race is at one moment: everything that moves or counts down in it.
struct RaceState {
    double time = 0;
    float carX = 0, carY = 0, speed = 0, side = 0, camera = 0, road = 0, distance = 0;
    int lives = 0;
    float green = 0;
    bool poke = false;
    std::vector<float> botsY;
    size_t sequences = 0;
    bool operator==(const RaceState&) const = default;
};

RaceState raceState(engine::World& _world) {
    RaceState state;
    state.time = engine::Clock::timeExact();
    const engine::Vec3 car = C_GameCar::mc_this->f_GetPosCur();
    state.carX = car.x;
    state.carY = car.y;
    state.speed = C_GameCar::m_speedCur;
    state.side = C_GameCar::m_carPosSide;
    state.camera = C_GameRoad::mc_this->f_GetCameraSize();
    state.road = C_GameRoad::mc_this->m_roadMetr;
    state.distance = C_GameDropCars::m_distanceCur;
    state.lives = C_GamePanel::mc_this->mc_progressRed->m_stepCur;
    state.green = C_GamePanel::mc_this->mc_progressGreen->m_stepCur;
    state.poke = C_GameCarActive::m_isPoke;
    for (const C_GameDropCar* bot : C_GameDropCars::mm_dropCar) {
        if (bot) {
            state.botsY.push_back(bot->f_GetPosY());
        }
    }
    state.sequences = _world.scene().runningSequenceCount();
    return state;
}

// Keeps how many voices each frame handed over.
struct CountingMixer : engine::Mixer {
    std::vector<size_t>* presented;
    explicit CountingMixer(std::vector<size_t>* _presented) : presented(_presented) {}
    void onEvent(const engine::AudioEvent&) override {}
    void present(std::span<const engine::AudioVoice> voices) override {
        presented->push_back(voices.size());
    }
};

// Level 1 driven until the first bot car is on the road.
void driveToTraffic(E2eGame& _game) {
    _game.waitSettled();
    _game.tap(names::kButPlay);
    _game.tap(names::levelTile(0));
    _game.tap(names::kRaceTouch);
    ASSERT_EQ(C_Game::me_statusGame, C_Enums::StatusGame::pull);
    ASSERT_TRUE(_game.stepUntil([] { return C_GameDropCars::mm_dropCar[0] != nullptr; }, 30));
}

void stepToTime(E2eGame& _game, double _time) {
    ASSERT_TRUE(_game.stepUntil([&] { return engine::Clock::timeExact() >= _time; }, 30));
}

void pause(E2eGame& _game) {
    _game.tap(names::kRaceButPause);
    ASSERT_TRUE(C_GamePause::m_isPause);
    ASSERT_TRUE(_game.world().timeHeld());
    ASSERT_TRUE(_game.world().audio().held());
}

class RacePauseTest : public testing::Test {
protected:
    void SetUp() override {
        driveToTraffic(game);
        pause(game);
    }

    E2eGame game{E2eGame::headlessOptions(E2eGame::freshDataDir())};
};

TEST(RacePause, PausedRaceStandsStillAndGoesOnAsIfNeverPaused) {
    // The same race without a pause, for what the paused one must come to.
    double pausedAt = 0;
    RaceState expected;
    {
        E2eGame plain(E2eGame::headlessOptions(E2eGame::freshDataDir()));
        driveToTraffic(plain);
        pausedAt = engine::Clock::timeExact();
        stepToTime(plain, pausedAt + 1.0);
        expected = raceState(plain.world());
    }

    E2eGame game(E2eGame::headlessOptions(E2eGame::freshDataDir()));
    std::vector<size_t> presented;
    driveToTraffic(game);
    ASSERT_EQ(engine::Clock::timeExact(), pausedAt);
    pause(game);
    game.world().audio().setMixer(std::make_unique<CountingMixer>(&presented));
    const RaceState atPause = raceState(game.world());
    const std::vector<engine::AudioVoice> voices = game.world().audio().voices();
    presented.clear();
    game.step(kTenSeconds);
    EXPECT_EQ(raceState(game.world()), atPause);
    EXPECT_EQ(presented, std::vector<size_t>(kTenSeconds, 0u)) << "no sound while paused";
    ASSERT_EQ(game.world().audio().voices().size(), voices.size());
    for (size_t i = 0; i < voices.size(); ++i) {
        EXPECT_EQ(game.world().audio().voices()[i].position, voices[i].position);
    }

    game.tap(names::kPauseButResume);
    EXPECT_FALSE(C_GamePause::m_isPause);
    EXPECT_FALSE(game.world().timeHeld());
    EXPECT_FALSE(game.world().audio().held());
    EXPECT_GT(presented.back(), 0u) << "the sound is back";
    stepToTime(game, pausedAt + 1.0);
    EXPECT_EQ(raceState(game.world()), expected);
}

TEST_F(RacePauseTest, RestartFromThePausePanelStartsTheLevelAfresh) {
    game.tap(names::kPauseButRestart);
    EXPECT_FALSE(C_GamePause::m_isPause);
    EXPECT_FALSE(game.world().timeHeld());
    EXPECT_FALSE(game.world().audio().held());
    EXPECT_EQ(C_Core::mc_scenaActive, C_Game::mc_this);
    EXPECT_EQ(C_Game::me_statusGame, C_Enums::StatusGame::wait);
    EXPECT_EQ(C_GameDropCars::m_distanceCur, 0.0f);
    EXPECT_EQ(C_GameCar::m_speedCur, 0.0f);
    EXPECT_EQ(C_GamePanel::mc_this->mc_progressRed->m_stepCur, 1) << "the car's one life";
    for (int taken : C_GameCar::mc_this->mm_takeCristal) {
        EXPECT_EQ(taken, 0);
    }
    // Nothing of the stopped race carries on: no finish screen, no traffic.
    game.stepSeconds(5.0f);
    EXPECT_FALSE(C_GameFinish::mc_this->gameObject().activeInHierarchy());
    EXPECT_EQ(C_GameDropCars::mm_dropCar[0], nullptr);
    EXPECT_EQ(C_Game::me_statusGame, C_Enums::StatusGame::wait);
    game.tap(names::kRaceTouch);
    EXPECT_EQ(C_Game::me_statusGame, C_Enums::StatusGame::pull);
}

TEST_F(RacePauseTest, LevelMapFromThePausePanelLeavesTheStillRace) {
    const RaceState atPause = raceState(game.world());
    game.tap(names::kPauseButLevels);
    EXPECT_EQ(C_Core::mc_scenaActive, C_Level::mc_this);
    EXPECT_FALSE(C_Game::mc_this->gameObject().activeSelf());
    EXPECT_FALSE(C_GamePause::m_isPause);
    EXPECT_FALSE(game.world().timeHeld());
    EXPECT_FALSE(game.world().audio().held());
    // The race did not move on while the view darkened.
    EXPECT_EQ(C_GameCar::m_speedCur, atPause.speed);
    EXPECT_EQ(C_GameDropCars::m_distanceCur, atPause.distance);
    game.tap(names::levelTile(0));
    EXPECT_EQ(C_Core::mc_scenaActive, C_Game::mc_this);
    EXPECT_EQ(C_Game::me_statusGame, C_Enums::StatusGame::wait);
}

} // namespace
