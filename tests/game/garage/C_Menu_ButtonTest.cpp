// Garage buttons: the press animation, when the value is raised, and the switch that
// tells a frame's action button whether it may act.
#include "game/garage/C_Menu_Button.h"
#include "engine/base/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/shell/C_Constants.h"
#include "game/shell/C_Events.h"
#include "tests/game/garage/GarageScene.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using But = C_Enums::ButtonMenu;
using garage_test::GarageScene;

// Presses garage buttons through simulated touches and checks which values arrive, in what order
// and how soon. The scene tests start a garage, subscribe a recorder to the click event and step
// time frame by frame, because a value is raised a while after its press. The parameterised test
// needs no scene: it sets up one button in a bare world and asks it directly whether it may act.
struct ClickRecorder {
    std::vector<But> clicks;
    void OnButtonMenuClick(But _but) { clicks.push_back(_but); }
};

TEST(C_Menu_Button, RaisesItsValueAFrameAfter0_13SecondsAndStaysAt92PercentUntilThen) {
    GarageScene g;
    g.start();
    ClickRecorder recorder;
    C_Events::f_Subscribe<&ClickRecorder::OnButtonMenuClick>(recorder);
    engine::Transform& button = g.buttons[But::rate]->transform();

    const engine::Vec3 screen = g.camera->worldToScreenPoint(button.position());
    g.t.pressAt({screen.x, screen.y}); // held: the value comes while the finger stays down
    const double pressedAt = engine::Clock::timeExact();
    // The loop ends at the first click, or after 30 frames so that a silent button fails the check
    // below and does not hang the test. The scale is read before each step, so the frame that
    // raises the value is not expected to look pressed.
    for (int frame = 0; frame < 30 && recorder.clicks.empty(); ++frame) {
        EXPECT_EQ(button.localScale(),
                  (engine::Vec3{C_Constants::kPressScale, C_Constants::kPressScale, 1.0f}));
        g.t.step();
    }

    EXPECT_EQ(recorder.clicks, std::vector<But>{But::rate});
    const double waited = engine::Clock::timeExact() - pressedAt;
    EXPECT_GE(waited, 0.13 - 1e-6);
    // At 60 frames per second only the eighth frame fits both bounds: 7/60 is 0.117 s, 8/60 is
    // 0.133 s and the upper bound is 0.147 s.
    EXPECT_LT(waited, 0.13 + 1.0 / 60.0);
    EXPECT_EQ(button.localScale(), (engine::Vec3{1.0f, 1.0f, 1.0f}));
}

TEST(C_Menu_Button, TwoQuickPressesRaiseTwoClicks) {
    GarageScene g;
    g.start();
    ClickRecorder recorder;
    C_Events::f_Subscribe<&ClickRecorder::OnButtonMenuClick>(recorder);

    g.tap(*g.buttons[But::site]);
    g.tap(*g.buttons[But::site]);
    // Both presses are still waiting out their delay here, so the second must neither replace nor
    // cancel the first.
    EXPECT_TRUE(recorder.clicks.empty());
    g.finishPress();

    EXPECT_EQ(recorder.clicks, (std::vector<But>{But::site, But::site}));
}

struct ClickEventCase {
    But value;
    bool isButOn;
    bool expected;
};

class C_Menu_ButtonClickEvent : public ::testing::TestWithParam<ClickEventCase> {};

TEST_P(C_Menu_ButtonClickEvent, OnlyASwitchedOnTrainingButtonMayAct) {
    testing_support::TestWorld t;
    engine::GameObject& object = t->createObject("but");
    auto& button = object.addComponent<C_Menu_Button>();
    button.mh_spRen = &object.addComponent<engine::SpriteRenderer>();
    const auto picture = std::make_shared<engine::Sprite>();

    button.f_SetNewButValue(GetParam().value);
    button.f_SetNewButImage(GetParam().isButOn, picture);

    EXPECT_EQ(button.me_but, GetParam().value);
    EXPECT_EQ(button.mh_spRen->sprite(), picture);
    EXPECT_EQ(button.f_IsClickEventOK(), GetParam().expected);
}

// Being switched on is not enough: miss and butBuyCarCristal are refused even then, and training
// is refused once it is switched off.
INSTANTIATE_TEST_SUITE_P(Values, C_Menu_ButtonClickEvent,
                         ::testing::Values(ClickEventCase{But::training, true, true},
                                           ClickEventCase{But::training, false, false},
                                           ClickEventCase{But::miss, true, false},
                                           ClickEventCase{But::butBuyCarCristal, true, false}));

} // namespace
