// The plug-in's test panel: its grid of buttons, each reaching the manager, and the
// texts its callbacks write.
#include "plugin/platforms/GuiExample.h"

#include "engine/app/Application.h"
#include "engine/app/Gui.h"
#include "engine/app/Screen.h"
#include "platform/ads/AdNetwork.h"
#include "platform/analytics/EventLogger.h"
#include "platform/analytics/EventRecorder.h"
#include "platform/host/DesktopHost.h"
#include "platform/host/HostBridge.h"
#include "platform/url/HeadlessUrlOpener.h"
#include "plugin/PellixManager.h"
#include "plugin/PluginTemplates.h"
#include "plugin/adsonly/PellixSDKOnlyAdmob.h"
#include "plugin/adsonly/SupportAndroid.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::Log;
using engine::LogLevel;
using PellixPlugin::Main::GuiExample;
using platform::host::DesktopHost;
using platform::host::HeadlessDialogPresenter;

// Holds a world with the plug-in already created and the panel on its own object, so each test
// begins with a click or a step.
class GuiExampleTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::analytics::EventLogger::setSink(m_analytics);
        // Must come before the first getInstance, which creates the plug-in from the registered
        // templates.
        PluginTemplates::Register(m_world->resources());
        PellixManager::getInstance();
        // The first call makes the plug-in; this second one has to return it, or the remaining
        // setup would be pointless.
        ASSERT_NE(PellixManager::getInstance(), nullptr);
        m_world->createObject("panel").addComponent<GuiExample>();
        // Drops what start-up logged, so that ErrorLines returns only lines caused by the test.
        Log::clearCapture();
    }
    // scriptClick only notes the label; the press takes effect when the panel is drawn in the next
    // frame, hence the step.
    void Click(const std::string& _label) {
        m_world->gui().scriptClick(_label);
        m_world.step();
    }
    // The panel writes its callback texts at error level, so this is how the tests read its
    // answers. The texts are copied and survive a later clearCapture.
    std::vector<std::string> ErrorLines() const {
        std::vector<std::string> lines;
        for (const engine::LogLine& line : Log::captured()) {
            if (line.level == LogLevel::Error) {
                lines.emplace_back(line.text);
            }
        }
        return lines;
    }
    const HeadlessDialogPresenter& Dialogs() const { return *DesktopHost::headless(); }

    testing_support::TestWorld m_world;
    std::shared_ptr<platform::analytics::EventRecorder> m_analytics =
        std::make_shared<platform::analytics::EventRecorder>();
};

TEST_F(GuiExampleTest, DrawsTheButtonsInRowsOfSixEachASixthOfTheScreen) {
    m_world->screen().setSize(720, 1200);
    // The buttons are recorded while a frame is drawn, so the new screen size shows only after a
    // step.
    m_world.step();

    const std::vector<engine::GuiButton>& buttons = m_world->gui().buttons();
    std::vector<std::string> labels;
    for (const engine::GuiButton& button : buttons) {
        labels.push_back(button.label);
    }
    EXPECT_EQ(labels,
              (std::vector<std::string>{"Rate", "Site", "MoreGames", "b_Show", "b_Hide", "i_Show",
                                        "r_Show", "r_ig_Show", "toast", "popups_1", "popups_2",
                                        "popups _3", "TryQuit", "Quit"}));
    // A cell is 720 / 6 = 120 wide and 1200 / 6 = 200 high. Index 5 ends the first row at x = 600,
    // index 6 starts the second, and index 13 is row 2, column 1, so x = 120 and y = 400.
    EXPECT_EQ(buttons[0].rect, (engine::Rect{0, 0, 120, 200}));
    EXPECT_EQ(buttons[5].rect, (engine::Rect{600, 0, 120, 200}));
    EXPECT_EQ(buttons[6].rect, (engine::Rect{0, 200, 120, 200}));
    EXPECT_EQ(buttons[13].rect, (engine::Rect{120, 400, 120, 200}));
}

TEST_F(GuiExampleTest, ClickAtAPointPressesTheButtonUnderIt) {
    // The screen keeps its default size here. The point hits the second column only while a sixth
    // of the width lies between 65 and 130.
    m_world->gui().clickAt({130, 10}); // the second button of the first row
    m_world.step();
    EXPECT_EQ(platform::url::HeadlessUrlOpener::current()->opened(),
              std::vector<std::string>{"https://crystalroad.example/game/com.crystalroad.game"});
}

TEST_F(GuiExampleTest, LinkButtonsOpenTheStoreAndTheSite) {
    Click("Rate");
    Click("Site");
    Click("MoreGames");
    // The opener keeps every address in order, so one comparison covers all three clicks.
    EXPECT_EQ(platform::url::HeadlessUrlOpener::current()->opened(),
              (std::vector<std::string>{"market://details?id=com.crystalroad.game",
                                        "https://crystalroad.example/game/com.crystalroad.game",
                                        "market://search?q=pub:Crystal Road Games"}));
}

TEST_F(GuiExampleTest, ToastButtonShowsTheTestToast) {
    Click("toast");
    ASSERT_EQ(Dialogs().toasts().size(), 1u);
    EXPECT_EQ(Dialogs().toasts()[0].showTime, 0);
    // Compared letter by letter with the panel's own text, so a change of spelling has to be made
    // in both places.
    EXPECT_EQ(Dialogs().toasts()[0].message, "test toats");
}

TEST_F(GuiExampleTest, PopupButtonsAskWithOneToThreeButtonsAndLogTheAnswer) {
    struct Case {
        const char* label;
        std::vector<std::string> buttons;
    };
    const Case cases[] = {
        {"popups_1", {"ok"}},
        {"popups_2", {"ok", "cancel"}},
        {"popups _3", {"ok", "cancel", "laiter"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Without this the second case would also see the line logged by the first.
        Log::clearCapture();
        Click(c.label);
        ASSERT_FALSE(Dialogs().popups().empty());
        EXPECT_EQ(Dialogs().popups().back().title, "title");
        EXPECT_EQ(Dialogs().popups().back().message, "mess");
        // The presenter keeps the earlier pop-ups too; back() is the one from this click.
        EXPECT_EQ(Dialogs().popups().back().buttons, c.buttons);
        // The step inside Click shows the pop-up, and this one delivers the answer. The
        // presenter's preset answer is logged as "Yes" however many buttons there are.
        m_world.step();
        EXPECT_EQ(ErrorLines(),
                  std::vector<std::string>{"OnPopupsShow pressed the button \"Yes\""});
    }
}

// Calls the static callback directly to cover answers the presenter does not give by itself. Both
// -1 and -100 count as "Esc".
TEST_F(GuiExampleTest, PopupAnswerTexts) {
    struct Case {
        int button;
        const char* line;
    };
    const Case cases[] = {
        {-99, "OnPopupsShow pressed the button \"Cancel\""},
        {-1, "OnPopupsShow pressed the button \"Esc\""},
        {-100, "OnPopupsShow pressed the button \"Esc\""},
        {1, "OnPopupsShow pressed the button \"Yes\""},
        {0, "OnPopupsShow pressed the button \"Latter\""},
    };
    for (const Case& c : cases) {
        Log::clearCapture();
        GuiExample::OnPopupsShow("Test popup", c.button);
        EXPECT_EQ(ErrorLines(), std::vector<std::string>{c.line});
    }
    Log::clearCapture();
    // A number outside the table logs nothing at all.
    GuiExample::OnPopupsShow("Test popup", 2);
    EXPECT_TRUE(ErrorLines().empty());
}

TEST_F(GuiExampleTest, RewardAnswerTexts) {
    GuiExample::OnRewarded(true, "keyTest", "valueTest");
    // An empty value is still written, so the line ends right after "value=".
    GuiExample::OnRewarded(false, "a", "");
    EXPECT_EQ(ErrorLines(),
              (std::vector<std::string>{"REWARDED FINISH -> key=keyTest value=valueTest",
                                        "NOT SHOW REWARDED -> key=a value="}));
}

TEST_F(GuiExampleTest, RewardButtonsAskForTheTestReward) {
    // Gives the rewarded video time to load; the wait after the click lets it play and close,
    // since the answer follows the close.
    m_world.stepSeconds(5.0f);
    Click("r_ig_Show");
    m_world.stepSeconds(5.0f);
    EXPECT_TRUE(Log::contains("REWARDED FINISH -> key=keyTest value=valueTest", LogLevel::Error));

    // Switched off while running: the next request is refused at once, so the single step inside
    // Click is enough.
    PellixSDKOnlyAdmob::PellixSDKOnlyAdmob::getInstance()->m_isUseReward = false;
    Click("r_Show");
    EXPECT_TRUE(Log::contains("NOT SHOW REWARDED -> key=keyTest value=valueTest", LogLevel::Error));
}

TEST_F(GuiExampleTest, BannerAndInterstitialButtonsReachTheAds) {
    m_world.stepSeconds(5.0f);
    // Hiding first proves that the one banner counted afterwards comes from the b_Show button and
    // not from start-up.
    Click("b_Hide");
    EXPECT_TRUE(platform::ads::AdNetwork::visibleBanners().empty());
    Click("b_Show");
    EXPECT_EQ(platform::ads::AdNetwork::visibleBanners().size(), 1u);

    // Removes events recorded so far, so the single one left must come from the i_Show click.
    m_analytics->clear();
    Click("i_Show");
    ASSERT_EQ(m_analytics->events().size(), 1u);
    EXPECT_EQ(m_analytics->events()[0].name, "InterShow");
}

// TryQuit only asks: the dialog is recorded and the application has not been told to quit. Quit
// requests it directly, without a second dialog being needed.
TEST_F(GuiExampleTest, QuitButtonsAskTheQuitDialogAndQuit) {
    Click("TryQuit");
    EXPECT_EQ(Dialogs().quitDialogs().size(), 1u);
    EXPECT_FALSE(m_world->application().quitRequested());
    Click("Quit");
    EXPECT_TRUE(m_world->application().quitRequested());
}

TEST(GuiExampleWithoutTheSupportLibraryTest, ToastAndPopupButtonsAreLoggedAndThePanelGoesOn) {
    testing_support::TestWorld world;
    // Replaces the host class with a bare one before the plug-in is created, so its support object
    // cannot be made.
    platform::host::HostBridge::registerClass(
        platform::host::HostClass(PellixSDKOnlyAdmob::Android::SupportAndroid::kSupportClass));
    PluginTemplates::Register(world->resources());
    PellixManager::getInstance();
    world->createObject("panel").addComponent<GuiExample>();
    // Errors logged while the plug-in started without its support object must not enter the count
    // below.
    Log::clearCapture();
    for (const char* label : {"toast", "popups_1", "popups_2", "popups _3", "Rate"}) {
        world->gui().scriptClick(label);
        // The failures have to be caught inside the panel; an exception leaving the frame would
        // fail here, with the label in the message.
        EXPECT_NO_THROW(world.step()) << label;
    }
    // One error for the toast and one for each of the three pop-ups; Rate adds none.
    EXPECT_EQ(Log::count(LogLevel::Error), 4u);
    EXPECT_TRUE(Log::contains("toast failed", LogLevel::Error));
    EXPECT_TRUE(Log::contains("pop-up failed", LogLevel::Error));
    // Rate is clicked last, so its opened link shows that the panel still works after four
    // failures.
    EXPECT_EQ(platform::url::HeadlessUrlOpener::current()->opened().size(), 1u);
}

// Leaves out the getInstance call of the fixture, so the click itself is the first to ask for the
// plug-in. That click is used up by the creation and opens no store link.
TEST(GuiExampleBeforeThePluginTest, AClickCreatesThePluginAndDoesNothingElse) {
    testing_support::TestWorld world;
    PluginTemplates::Register(world->resources());
    world->createObject("panel").addComponent<GuiExample>();
    world->gui().scriptClick("Rate");
    world.step();
    EXPECT_TRUE(platform::url::HeadlessUrlOpener::current()->opened().empty());
    EXPECT_NE(PellixManager::getInstance(), nullptr);
}

} // namespace
