// The garage screen: which presses apply during a car change, the plug-in's quit, rate
// and site, the "+" of a locked car, and leaving the garage and coming back.
#include "game/garage/C_Menu.h"
#include "engine/app/Application.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/world/World.h"
#include "game/garage/C_Menu_Button.h"
#include "game/garage/C_Menu_ButtonSpeedAdd.h"
#include "game/garage/C_Menu_CarPreview.h"
#include "game/garage/C_Menu_Cars.h"
#include "game/garage/C_Menu_Frames.h"
#include "game/shell/C_Audio.h"
#include "game/shell/C_AudioIndex.h"
#include "game/shell/C_Core.h"
#include "game/shell/C_Fader.h"
#include "platform/host/DesktopHost.h"
#include "platform/url/HeadlessUrlOpener.h"
#include "tests/game/garage/GarageScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using But = C_Enums::ButtonMenu;
using garage_test::GarageScene;

// Each test builds a fresh garage scene, starts it, brings the cars into the needed state and then
// drives the menu by button presses or direct calls to its click handler. Results are read from
// the one-shot sounds, the active state of fader and frames, and the static car state in
// C_Menu_Cars. Sounds are cleared after the set-up in tests that check them, so that only those of
// the tested action count.
const std::string kSelect = "Sound/Common/0_butSelect";
const std::string kOther = "Sound/Common/1_butOther";

TEST(C_Menu, DuringACarChangePlayDoesNothingWhileLeftStillSounds) {
    GarageScene g;
    g.start();
    g.stepCars(1); // both arrows show from here on
    g.press(*g.buttons[But::rigth]);
    ASSERT_TRUE(C_Menu_Cars::m_isCarShow);
    g.clearSounds();

    // No sound and no fader together show that the press was dropped, not merely left without a
    // visible result.
    g.press(*g.buttons[But::play]);
    EXPECT_TRUE(g.oneShots().empty());
    EXPECT_FALSE(g.fader->gameObject().activeSelf());

    g.press(*g.buttons[But::left]);
    EXPECT_EQ(g.oneShots(), std::vector<std::string>{kOther});
    // The right arrow had moved the preview from 1 to 2. Had the left press been applied as well
    // as heard, this would be 1 again.
    EXPECT_EQ(C_Menu_Cars::m_carPrevire, 2);
}

class C_MenuDuringCarChange : public ::testing::TestWithParam<But> {};

TEST_P(C_MenuDuringCarChange, ButtonsThatLeadOnAreIgnoredWhileTheCarsChange) {
    GarageScene g;
    g.t->store().setInt("red", 100);
    g.start();
    g.stepCars(2); // car 2: locked, its left neighbour too
    g.press(*g.buttons[But::left]);
    ASSERT_TRUE(C_Menu_Cars::m_isCarShow);
    g.clearSounds();

    // Goes straight to the handler, so the refusal has to come from there and not from the button
    // object.
    g.menu->OnButtonMenuClick(GetParam());
    g.t.step();

    EXPECT_TRUE(g.oneShots().empty());
    EXPECT_FALSE(g.fader->gameObject().activeSelf());
    EXPECT_FALSE(g.frames->gameObject().activeSelf());
    // The left arrow took the preview from car 2 to 1, and the ignored button must leave it there.
    EXPECT_EQ(C_Menu_Cars::m_carPrevire, 1);
}

INSTANTIATE_TEST_SUITE_P(Values, C_MenuDuringCarChange,
                         ::testing::Values(But::play, But::buyCar, But::butCarOpenLeft));

TEST(C_Menu, PlayFadesOverToTheLevelMap) {
    GarageScene g;
    g.start();
    g.clearSounds();

    g.press(*g.buttons[But::play]);
    // Sound and fader are checked straight after the press, before waitActive lets the change of
    // screen run on.
    EXPECT_EQ(g.oneShots(), std::vector<std::string>{kSelect});
    EXPECT_TRUE(g.fader->gameObject().activeSelf());
    g.waitActive(g.level);

    EXPECT_EQ(g.level->m_activations, 1);
    EXPECT_FALSE(g.menu->gameObject().activeSelf());
}

TEST(C_Menu, RateAndSiteOpenTheirPagesThroughThePlugin) {
    GarageScene g;
    g.start();
    g.clearSounds();

    g.press(*g.buttons[But::rate]);
    g.press(*g.buttons[But::site]);

    EXPECT_EQ(g.oneShots(), (std::vector<std::string>{kOther, kOther}));
    ASSERT_NE(platform::url::HeadlessUrlOpener::current(), nullptr);
    EXPECT_EQ(platform::url::HeadlessUrlOpener::current()->opened(),
              (std::vector<std::string>{"market://details?id=com.crystalroad.game",
                                        "https://crystalroad.example/game/com.crystalroad.game"}));
}

TEST(C_Menu, QuitAsksThePluginsQuitDialog) {
    GarageScene g;
    g.start();
    // The headless host gives this answer in place of a user, so it has to be set before the
    // button is pressed.
    platform::host::DesktopHost::headless()->setQuitAnswer(platform::host::QuitAnswer::Exit);
    g.clearSounds();

    g.press(*g.buttons[But::quit]);
    g.t.step(3);

    EXPECT_EQ(g.oneShots(), std::vector<std::string>{kOther});
    EXPECT_TRUE(g.t->application().quitRequested());
}

TEST(C_Menu, ValuesWithoutAGarageActionDoNothing) {
    GarageScene g;
    g.start();
    g.clearSounds();

    // Three named values and two raw numbers go through the handler before a single step, so an
    // effect of any one of them shows in the checks below.
    for (But value :
         {But::addFriend, But::addValue, But::miss, static_cast<But>(9), static_cast<But>(42)}) {
        g.menu->OnButtonMenuClick(value);
    }
    g.t.step();

    EXPECT_TRUE(g.oneShots().empty());
    EXPECT_FALSE(g.fader->gameObject().activeSelf());
    EXPECT_FALSE(g.frames->gameObject().activeSelf());
    EXPECT_FALSE(C_Menu_Cars::m_isCarShow);
}

TEST(C_Menu, PlusOfALockedCarOnlyShakesTheLock) {
    GarageScene g;
    g.start();
    g.stepCars(1); // car 1 is locked
    g.clearSounds();

    g.press(*g.plus[0]);

    EXPECT_TRUE(g.cars->isSequenceRunning("LockActive"));
    // The lock must already be turned right after the press, not only once the sequence has gone
    // on for a while.
    EXPECT_NE(g.lock->transform().localRotationZ(), 0.0f);
    EXPECT_FALSE(g.frames->gameObject().activeSelf());
    EXPECT_TRUE(g.oneShots().empty());
    g.t.stepSeconds(1.0f);
    // The shake does not return to 0: the lock comes to rest at 10.5.
    EXPECT_FLOAT_EQ(g.lock->transform().localRotationZ(), 0.5f * 21.0f); // the curve's end
}

TEST(C_Menu, ComingBackShowsTheActiveCarAfreshWithTheMenuMusic) {
    GarageScene g;
    // With this entry car 1 can become the active car; without it the same car is locked, as the
    // test of the "+" relies on.
    g.t->store().setInt("cl1", 0);
    g.start();
    g.stepCars(1);
    ASSERT_EQ(C_Menu_Cars::m_carActive, 1);

    C_Core::mc_this->f_ScenaNext(g.level);
    g.waitActive(g.level);
    C_Audio::f_PlayMusic(C_AudioIndex::kMusicRace); // as the race would
    g.t.stepSeconds(4.0f);
    engine::AudioSource& music = *g.t->find("au_music")->getComponent<engine::AudioSource>();
    // Guards the last music check: if the menu clip were still set here, that check would pass
    // without any change back.
    ASSERT_NE(music.clip()->name, "Sound/Music/menu");

    C_Core::mc_this->f_ScenaNext(g.menu);
    g.waitActive(g.menu);
    // Has to be read before waitCarShow, while the show that the return started is still running.
    EXPECT_TRUE(C_Menu_Cars::m_isCarShow);
    EXPECT_TRUE(g.cars->isSequenceRunning("CarShow"));
    g.waitCarShow();
    g.t.stepSeconds(3.0f);

    EXPECT_EQ(C_Menu_Cars::m_carPrevire, 1);
    // Exactly one preview may be active, so one left over from before the race would fail; the id
    // names the car.
    for (int id = 0; id < GarageScene::kCars; ++id) {
        EXPECT_EQ(g.previews[static_cast<size_t>(id)]->gameObject().activeSelf(), id == 1) << id;
    }
    // Full scale shows that the car's entrance ran to its end.
    EXPECT_EQ(g.previews[1]->sh_trans()->localScale(), (engine::Vec3{1, 1, 1}));
    EXPECT_EQ(music.clip()->name, "Sound/Music/menu");
    EXPECT_TRUE(music.isPlaying());
}

} // namespace
