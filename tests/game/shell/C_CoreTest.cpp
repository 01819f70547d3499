#include "game/shell/C_Core.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/world/World.h"
#include "plugin/PellixManager.h"
#include "tests/game/shell/ShellScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using shell_test::ShellScene;
using Journal = std::vector<std::string>;

namespace {

struct Core : ::testing::Test {
    ShellScene s;
    void startUp() {
        s.t.step();
        // Start-up writes its own entries; without them a test's journal holds just the switches
        // it asks for.
        s.journal.clear();
    }
};

} // namespace

TEST_F(Core, StartUpInitialisesEverythingThenShowsTheMenu) {
    bool ready = false;
    // Runs inside the menu's init, so it sees what is ready at that moment; after the step it
    // would be too late to tell the order.
    s.menu->onInit = [&] {
        engine::SettingsStore& store = s.t->store();
        ready = C_Core::mc_this == s.core && store.hasKey("ld") && store.hasKey("ch14") &&
                C_Audio::mc_this == s.audio && C_Effector::mc_this == s.effector &&
                s.music().clip() && s.music().clip()->name == "Sound/Music/menu";
    };
    s.t.step();
    EXPECT_TRUE(ready);
    EXPECT_EQ(s.journal, (Journal{"menu.init", "level.init", "game.init", "menu.off", "level.off",
                                  "game.off", "menu.on"}));
    EXPECT_EQ(C_Core::mc_scenaActive, s.menu);
    EXPECT_TRUE(s.menu->gameObject().activeSelf());
    EXPECT_FALSE(s.level->gameObject().activeSelf());
    EXPECT_FALSE(s.game->gameObject().activeSelf());
    EXPECT_FALSE(s.fader->gameObject().activeSelf()); // the first screen comes without a fade
    EXPECT_FLOAT_EQ(C_Core::m_minX, -0.5625f);
    EXPECT_NE(s.t->find("_PellixManager"), nullptr);
    EXPECT_NE(s.t->find("_PellixSDKOnlyAdmob"), nullptr);
}

TEST_F(Core, FirstStartAnalyticsOncePerProcess) {
    s.t.step();
    ASSERT_EQ(s.analytics->events().size(), 5u);
    EXPECT_EQ(s.analytics->events()[0].name, "login");
    EXPECT_EQ(s.analytics->events()[1].name, "progress");

    s.journal.clear();
    s.t->requestSceneReload(); // the root is built and starts again
    // Start-up analytics must not be sent again by the rebuilt root, so the count below stays at
    // five.
    s.t.step(2);
    EXPECT_EQ(s.journal.back(), "menu.on");
    EXPECT_EQ(C_Core::mc_this, s.core);
    EXPECT_EQ(s.eventCount("login"), 1u);
    EXPECT_EQ(s.analytics->events().size(), 5u);
}

TEST_F(Core, SwitchHappensInTheFrameTheViewIsDark) {
    startUp();
    C_Core::mc_this->f_ScenaNext(s.level);
    EXPECT_TRUE(s.fader->gameObject().activeSelf());
    EXPECT_EQ(s.eventCount("InterShow"), 0u);
    int frames = 0;
    while (s.journal.empty() && frames < 200) {
        s.t.step();
        ++frames;
    }
    EXPECT_EQ(frames, 50); // 1.21 per second at 60 frames per second passes 1 in frame 50
    EXPECT_EQ(s.eventCount("InterShow"), 1u); // the plug-in was asked for an interstitial
    // Fifty steps of 1.21 / 60 add up to about 1.008; after 49 the sum is about 0.988, still short
    // of dark.
    EXPECT_GT(s.fader->m_spRen->color().a, 1.0f);
    EXPECT_EQ(s.journal, (Journal{"menu.off", "level.on"}));
    EXPECT_EQ(C_Core::mc_scenaActive, s.level);
    EXPECT_FALSE(s.menu->gameObject().activeSelf());
    EXPECT_TRUE(s.level->gameObject().activeSelf());
    s.stepUntilFaded();
    EXPECT_FALSE(s.fader->gameObject().activeSelf());
    EXPECT_LE(s.fader->m_spRen->color().a, 0.0f);
}

TEST(CoreSwitch, Requests) {
    struct Case {
        const char* name;
        int framesBetween; // before the second request; -1 for none
        Journal expected;
    };
    // The view is dark at frame 50. A request at frame 20 replaces the waiting one, so the level
    // never shows; at frame 60 the level is already on and a second switch follows. Asking for the
    // active screen still turns it off and on.
    const Case cases[] = {
        {"to the active screen", -1, {"menu.off", "menu.on"}},
        {"second before dark", 20, {"menu.off", "game.on"}},
        {"second while brightening", 60, {"menu.off", "level.on", "level.off", "game.on"}},
    };
    for (const Case& c : cases) {
        ShellScene scene;
        scene.t.step();
        scene.journal.clear();
        if (c.framesBetween < 0) {
            C_Core::mc_this->f_ScenaNext(scene.menu);
        } else {
            C_Core::mc_this->f_ScenaNext(scene.level);
            scene.t.step(c.framesBetween);
            C_Core::mc_this->f_ScenaNext(scene.game);
        }
        scene.stepUntilFaded();
        EXPECT_EQ(scene.journal, c.expected) << c.name;
        EXPECT_TRUE(C_Core::mc_scenaActive->gameObject().activeSelf()) << c.name;
    }
}

TEST_F(Core, SwitchMessageIsDeliveredByName) {
    startUp();
    // The handler is found by its text name, so renaming it must change this string too. No frame
    // is stepped: the switch is complete when the call returns.
    s.t->sendMessage(s.core->gameObject(), "OnChangeScena", static_cast<A_Scena*>(s.game));
    EXPECT_EQ(s.journal, (Journal{"menu.off", "game.on"}));
    EXPECT_EQ(C_Core::mc_scenaActive, s.game);
}
