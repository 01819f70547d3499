// How a run starts and ends: the frame count, the fall-back without a display, and what
// a headless run cannot do.
#include "tests/e2e/E2eGame.h"

#include "engine/world/World.h"
#include "tests/support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using app::Options;

namespace {

using e2e::E2eGame;

// Clears the display variables for the life of the object.
class NoDisplay {
public:
    NoDisplay() {
        save("DISPLAY", m_display);
        save("WAYLAND_DISPLAY", m_wayland);
    }
    ~NoDisplay() {
        restore("DISPLAY", m_display);
        restore("WAYLAND_DISPLAY", m_wayland);
    }

private:
    // The text is copied before unsetenv, since the pointer from getenv may not outlive a change
    // to the environment. A variable that was not set leaves the value empty.
    static void save(const char* name, std::optional<std::string>& value) {
        if (const char* text = std::getenv(name)) {
            value = text;
        }
        unsetenv(name);
    }
    // Sets back only what was there before; the last argument of 1 lets setenv replace a value set
    // in the meantime.
    static void restore(const char* name, const std::optional<std::string>& value) {
        if (value) {
            setenv(name, value->c_str(), 1);
        }
    }
    std::optional<std::string> m_display;
    std::optional<std::string> m_wayland;
};

TEST(SessionTest, ARunEndsAfterItsFramesWithTheProgressSaved) {
    Options options = E2eGame::headlessOptions(E2eGame::freshDataDir());
    options.frames = 30;
    E2eGame game(options);
    EXPECT_EQ(game.session().run(), 0);
    EXPECT_EQ(game.world().frame(), 30);
    EXPECT_FALSE(game.world().store().dirty());
    // The test changes no progress itself, so the level data in the settings comes from the
    // start-up and the save at the end of the run.
    EXPECT_TRUE(game.settings().contains("ld"));
}

TEST(SessionTest, AHeadlessRunWithoutFramesOrAutopilotStopsAfterTenMinutes) {
    E2eGame game(E2eGame::headlessOptions(E2eGame::freshDataDir()));
    EXPECT_EQ(game.session().run(), 0);
    // Ten minutes are 600 seconds, and at 60 frames a second that makes 36000 frames.
    EXPECT_EQ(game.world().frame(), 36000);
    EXPECT_NE(game.output().find("10 minutes"), std::string::npos);
}

TEST(SessionTest, WithoutADisplayTheGameSaysSoAndRunsHeadless) {
    NoDisplay noDisplay;
    Options options = E2eGame::headlessOptions(E2eGame::freshDataDir());
    // Asks for a window, so the headless run has to come from the fall-back; the two frames keep
    // it short.
    options.headless = false;
    options.frames = 2;
    E2eGame game(options);
    EXPECT_FALSE(game.session().windowed());
    EXPECT_EQ(game.session().run(), 0);
    EXPECT_EQ(game.output(), "no display: running headless\n");
}

// This test program has no window module beside it: a display is there, the window is not.
TEST(SessionTest, WithADisplayButNoWindowModuleTheGameSaysWhyAndRunsHeadless) {
    // Objects are destroyed in reverse order, so display goes first and the variables saved here
    // are put back last. Swapping the two lines would clear the display just set.
    NoDisplay noDisplay;
    const testing_support::ScopedEnv display("DISPLAY", ":424242");
    Options options = E2eGame::headlessOptions(E2eGame::freshDataDir());
    options.headless = false;
    options.frames = 2;
    E2eGame game(options);
    EXPECT_FALSE(game.session().windowed());
    EXPECT_EQ(game.session().run(), 0);
    EXPECT_EQ(game.output(), "the window could not be opened: running headless instead\n");
    // Only the start of the message and the module's file name are matched, because the loader's
    // own wording differs between systems.
    EXPECT_NE(game.errors().find("cannot open a window: cannot load the window module: "),
              std::string::npos)
        << game.errors();
    EXPECT_NE(game.errors().find("libcrystalroad_window.so"), std::string::npos) << game.errors();
}

TEST(SessionTest, AScreenshotWithoutAWindowIsAFailure) {
    Options options = E2eGame::headlessOptions(E2eGame::freshDataDir());
    options.frames = 2;
    // The picture would go into this run's own data directory, so the check that no file exists
    // cannot meet one from another run. The options must already carry a data directory, as
    // value() throws without one.
    options.screenshot = options.dataDir.value() / "shot.png";
    E2eGame game(options);
    EXPECT_NE(game.session().run(), 0);
    EXPECT_NE(game.errors().find("screenshot"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(*options.screenshot));
}

TEST(SessionTest, ThePluginPanelIsOnTheScene) {
    Options options = E2eGame::headlessOptions(E2eGame::freshDataDir());
    options.pluginPanel = true;
    E2eGame game(options);
    game.step(2);
    EXPECT_TRUE(game.world().find("PluginPanel"));
}

} // namespace
