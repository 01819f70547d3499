// The back key (Escape) in the garage: with a frame open it closes the
// frame, as a tap beside the frame does, and only then leads to the quit dialog.
#include "tests/e2e/E2eGame.h"

#include "app/frontend/KeyboardControls.h"
#include "content/scene/SceneNames.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/input/Pointer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/world/World.h"
#include "game/garage/C_Menu_BaseFrame.h"
#include "game/garage/C_Menu_Button.h"
#include "game/garage/C_Menu_Cars.h"
#include "game/garage/C_Menu_Frames.h"
#include "game/progress/C_db.h"

#include <gtest/gtest.h>

#include <string>

namespace {

namespace names = content::names;
using e2e::E2eGame;

class BackKeyTest : public testing::Test {
protected:
    BackKeyTest() { game.waitSettled(); }

    // Escape pressed and let go, one frame each, through the keyboard controls.
    void pressBack() {
        game.world().pointer().push(engine::InputEvent::keyDown(engine::ControlKey::Escape));
        game.step();
        game.world().pointer().push(engine::InputEvent::keyUp(engine::ControlKey::Escape));
        game.step();
        game.stepSeconds(1.5f); // the press animation and a frame's hide
    }

    bool frameUp(std::string_view name) {
        const engine::GameObject* frame = game.world().find(name);
        return frame != nullptr && frame->activeInHierarchy();
    }

    E2eGame game{E2eGame::headlessOptions(E2eGame::freshDataDir())};
    app::frontend::KeyboardControls keys{game.world()};
};

TEST_F(BackKeyTest, BackClosesTheOpenFrameFirst) {
    struct Case {
        const char* name;
        std::string_view opener;
        std::string_view frame;
    };
    const Case cases[] = {
        {"buy-car frame", names::kButBuyCar, names::kFrameCarBuy},
        {"training frame", names::kButAdd[0], names::kFrameTraining},
    };
    game.world().store().setInt("cl1", 0); // car 1 open, so "+" trains it
    game.tap(names::kButRigth);
    ASSERT_TRUE(game.stepUntil([] { return !C_Menu_Cars::m_isCarShow; }));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Car 2 is the first locked car: it offers the buy button; car 1 trains.
        const int car = c.frame == names::kFrameCarBuy ? 2 : 1;
        for (int moves = 0; moves < 3 && C_Menu_Cars::m_carPrevire != car; ++moves) {
            game.tap(C_Menu_Cars::m_carPrevire < car ? names::kButRigth : names::kButLeft);
            ASSERT_TRUE(game.stepUntil([] { return !C_Menu_Cars::m_isCarShow; }));
        }
        ASSERT_EQ(C_Menu_Cars::m_carPrevire, car);
        game.tap(c.opener);
        game.stepSeconds(1.5f);
        ASSERT_TRUE(frameUp(c.frame));
        ASSERT_EQ(C_Menu_Frames::f_GetFrameActive()->m_status, C_Enums::FrameStatus::open);

        pressBack();
        EXPECT_FALSE(frameUp(c.frame));
        EXPECT_FALSE(frameUp(names::kFramesBackground));
        // Still in the garage: back did not reach the quit button behind the frame.
        EXPECT_FALSE(game.world().application().quitRequested());
        EXPECT_NE(game.world().find(names::kMenu), nullptr);
    }
}

// Without a frame back is the garage's quit button; with one up, the frames' background.
TEST_F(BackKeyTest, WithoutAFrameBackIsTheGaragesQuitButton) {
    const engine::BoxCollider* back = app::frontend::KeyboardControls::backButton(game.world());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->gameObject().name(), names::kButQuit);

    game.tap(names::kButRigth);
    ASSERT_TRUE(game.stepUntil([] { return !C_Menu_Cars::m_isCarShow; }));
    game.tap(names::kButBuyCar);
    game.stepSeconds(1.5f);
    back = app::frontend::KeyboardControls::backButton(game.world());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->gameObject().name(), names::kFramesBackground);
}

} // namespace
