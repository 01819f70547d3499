#include "tests/content/scene/ContentScene.h"

#include "content/scene/SceneNames.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/garage/C_Menu_Cars.h"
#include "game/levels/C_LevelItem.h"
#include "game/race/C_Game.h"
#include "game/race/C_GameCar.h"
#include "game/race/C_GameDropCars.h"
#include "game/race/C_GameFinish.h"
#include "game/race/C_GamePanel.h"
#include "game/race/C_GamePanelBlue.h"
#include "game/race/C_GamePanelGreen.h"
#include "game/race/C_GamePanelRed.h"

#include <gtest/gtest.h>

#include <iterator>
#include <utility>
#include <vector>

namespace content_test {
namespace {

namespace names = content::names;

constexpr int kRaceFrames = 60 * 120;

// Started and left alone, the car drives at top speed through the traffic until the race
// ends at the finish line or at the last life, and the result offers its buttons.
TEST(SceneRace, ARaceLeftAloneRunsToItsResult) {
    ContentScene scene;
    C_LevelItem::m_levelSelected = 0;
    scene.switchTo(*C_Game::mc_this);
    scene.tapOn(scene.object(names::kRaceTouch));
    ASSERT_EQ(C_Game::me_statusGame, C_Enums::StatusGame::pull);
    engine::GameObject& menuButton = scene.object(names::kFinishButMenu);
    ASSERT_TRUE(scene.stepUntil([&] { return menuButton.activeInHierarchy(); }, kRaceFrames));
    EXPECT_EQ(C_Game::me_statusGame, C_Enums::StatusGame::finish);
    const engine::GameObject& second =
        scene.object(C_GameFinish::m_isWin ? names::kFinishButNext : names::kFinishButReStart);
    EXPECT_TRUE(second.activeInHierarchy());
    EXPECT_EQ(engine::Log::count(engine::LogLevel::Error), 0u);
}

// The finish line comes down from above the view, not out of its middle.
TEST(SceneRace, FinishLineEntersAboveTheView) {
    ContentScene scene;
    scene.switchTo(*C_Game::mc_this);
    C_GameFinish::mc_this->f_ShowFinishLine();
    C_GameDropCars::mc_this->mh_transCars->setPosition({0.0f, 2.5f, 0.0f}); // widest zoom
    EXPECT_GT(scene.object(names::kFinishLine).transform().position().y, 2.5f);
}

// With the scene's own car trigger and finish line, the fastest car finishes the race at
// every frame length up to the engine's cap of 1/3 s, whatever the line's phase.
TEST(SceneRace, TheFastestCarFinishesWithFramesUpToAThirdOfASecond) {
    const float frames[] = {0.2f, 0.25f, 1.0f / 3};
    constexpr int kPhases = 6;
    for (float dt : frames) {
        for (int phase = 0; phase < kPhases; ++phase) {
            SCOPED_TRACE(testing::Message() << "frame " << dt << " phase " << phase);
            ContentScene scene;
            C_LevelItem::m_levelSelected = 0;
            C_Menu_Cars::m_carActive = 14;
            scene.switchTo(*C_Game::mc_this);
            scene.tapOn(scene.object(names::kRaceTouch));
            ASSERT_EQ(C_Game::me_statusGame, C_Enums::StatusGame::pull);
            C_GameCar::m_speedCur = C_GameCar::m_carSpeedNormal;
            C_GameDropCars::m_distanceCur = C_GameDropCars::m_distanceLevel + 1.0f;
            scene.t.step(1, dt);
            engine::GameObject& line = scene.object(names::kFinishLine);
            ASSERT_TRUE(line.activeInHierarchy());
            line.transform().translate({0.0f, -0.6f * phase / kPhases, 0.0f});
            for (int i = 0; i < 100 && C_Game::me_statusGame == C_Enums::StatusGame::pull; ++i) {
                scene.t.step(1, dt);
            }
            EXPECT_EQ(C_Game::me_statusGame, C_Enums::StatusGame::finish);
            EXPECT_TRUE(C_GameFinish::m_isWin);
        }
    }
}

// The scene's race bars stay where they are on the screen, at one size, however far the
// camera zooms out with the speed.
TEST(SceneRace, TheBarsKeepTheirPlaceOnTheScreenAtEveryZoom) {
    ContentScene scene;
    C_LevelItem::m_levelSelected = 0;
    C_Menu_Cars::m_carActive = 14;
    scene.switchTo(*C_Game::mc_this);
    const C_GamePanel& panel = *C_Game::mc_this->mc_panel;
    const engine::Transform* bars[] = {panel.mc_progressRed->mh_value,
                                       panel.mc_progressGreen->mh_value,
                                       panel.mc_progressBlue->mh_value};
    const engine::Camera& camera = scene.mainCamera();
    // The bar's start and a point one bar picture (0.5 x 0.05 at scale 1) further on.
    auto corners = [&](const engine::Transform& _bar) {
        const engine::Vec3 p = _bar.parent()->position();
        const engine::Vec3 s = _bar.parent()->lossyScale();
        return std::pair{camera.worldToScreenPoint(p),
                         camera.worldToScreenPoint({p.x + 0.5f * s.x, p.y + 0.05f * s.y, p.z})};
    };
    std::vector<std::pair<engine::Vec3, engine::Vec3>> atRest;
    for (const engine::Transform* bar : bars) {
        atRest.push_back(corners(*bar));
    }
    scene.tapOn(scene.object(names::kRaceTouch));
    for (int check = 0; check < 5; ++check) {
        scene.t.stepSeconds(1.0f);
        for (size_t i = 0; i < std::size(bars); ++i) {
            SCOPED_TRACE(testing::Message()
                         << "size " << camera.orthographicSize() << " bar " << i);
            const auto now = corners(*bars[i]);
            EXPECT_NEAR(now.first.x, atRest[i].first.x, 0.5f);
            EXPECT_NEAR(now.first.y, atRest[i].first.y, 0.5f);
            EXPECT_NEAR(now.second.x, atRest[i].second.x, 0.5f);
            EXPECT_NEAR(now.second.y, atRest[i].second.y, 0.5f);
        }
    }
    EXPECT_GT(camera.orthographicSize(), 2.0f);
}

} // namespace
} // namespace content_test
