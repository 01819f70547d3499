// The full platform start-up, driven by the manager through the bridge and answered
// by the desktop host side.
#include "plugin/PxManager.h"

#include "tests/plugin/platforms/PlatformTestSupport.h"

#include "platform/host/DesktopAdNotifiers.h"
#include "platform/host/DesktopHost.h"
#include "plugin/platforms/NotifierBanner.h"
#include "plugin/platforms/NotifierInterstitial.h"
#include "plugin/platforms/NotifierReward.h"
#include "plugin/platforms/PxPlatform.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Log;
using engine::LogLevel;
using PellixPlugin::Platforms::PxPlatform;
using platform::host::DesktopAdNotifiers;
using platform::host::HostValue;
using platform_test::hostCalls;

// Starts the plug-in the way a scene does, through PxManager, with the settings of ManagerObject.
// The fixture adds the quit answers that come back; what went out is read from the host call
// record.
class PlatformStartupTest : public ::testing::Test {
protected:
    // Init sends just the first call. The host side reports ready in the next frame and the rest
    // of the configuration follows from that, so without the step a test would see a half-finished
    // start.
    void Start() {
        m_manager.manager.Init([this](int _answer) { m_quitAnswers.push_back(_answer); });
        m_world.step();
    }
    // The two texts are the token and account id set in ManagerObject. They have to be changed
    // together, or the check would look for something that cannot appear and pass for nothing.
    bool LogMentionsSecrets() const {
        return Log::contains("tok-s3cr3t") || Log::contains("acct-7781");
    }

    testing_support::TestWorld m_world;
    platform_test::ManagerObject m_manager{m_world.world()};
    std::vector<int> m_quitAnswers;
};

TEST_F(PlatformStartupTest, TheHostGetsTheConfigurationInOrderOnceItIsReady) {
    m_manager.manager.Init([](int) {});
    EXPECT_EQ(hostCalls().size(), 1u); // only "Init" until the host side is ready
    m_world.step();

    const std::string notifierProxy = "proxy:com.pellixads.pellixplugin.IOnNotifier";
    // The order matters: notifiers are joined before the networks get their ids, and "Start" comes
    // last. In "CreateBannerXml 1|2|0|#FF7F00" the values are start awake, TopLeft as 2, no
    // background, and the colour without its alpha of 0.25.
    EXPECT_EQ(
        hostCalls(),
        (std::vector<std::string>{
            "Init object:com.crystalroad.engine.Activity|"
            "proxy:com.pellixads.pellixplugin.IOnHostSDK|acct-7781|tok-s3cr3t|"
            "com.crystalroad.game|0|1",
            "AddNotifier_BANNER " + notifierProxy,
            "AddNotifier_INTERSTITIAL " + notifierProxy,
            "AddNotifier_REWARD " + notifierProxy,
            "ScenarioInit",
            // Admob, Facebook, Unity Ads, cross promotion, exchange, own ads.
            "SetNetworksParams 1|1|0|0|1|0",
            "AddNetworkAdmobData admob-app|ab-low|ab-med|ab-high|ai-low|ai-med|ai-high|ar-low",
            "AddNetworkFacebookData fb-app|fb-low|fb-med|fb-high|fi-low|fi-med|fi-high|fr-low",
            "AddNetworkUnityAdsData unity-42",
            "CreateBannerXml 1|2|0|#FF7F00",
            "Start",
        }));
    EXPECT_EQ(Log::count(LogLevel::Error), 0u);
    EXPECT_FALSE(LogMentionsSecrets());
}

// The notifiers sit together on one child object of the manager. The reward notifier there must
// also be the shared instance, so that both ways of reaching it lead to the same component.
TEST_F(PlatformStartupTest, TheNotifierObjectHangsUnderTheManager) {
    Start();
    engine::Transform* child = m_manager.object.transform().findChild(PxPlatform::kNotifierObject);
    ASSERT_NE(child, nullptr);
    const engine::GameObject& notifiers = child->gameObject();
    EXPECT_NE(notifiers.getComponent<PellixPlugin::Main::NotifierBanner>(), nullptr);
    EXPECT_NE(notifiers.getComponent<PellixPlugin::Main::NotifierInterstitial>(), nullptr);
    EXPECT_EQ(notifiers.getComponent<PellixPlugin::Main::NotifierReward>(),
              PellixPlugin::Main::NotifierReward::getInstance());
    EXPECT_EQ(PxPlatform::GetAdUnitData(), &m_manager.adUnits);
}

// The second Init is answered with an error line. The call count is compared after a further
// frame, so configuration sent late would be noticed too.
TEST_F(PlatformStartupTest, ASecondInitIsReportedAndStartsNothing) {
    Start();
    const size_t calls = hostCalls().size();

    m_manager.manager.Init([](int) {});
    m_world.step();

    EXPECT_TRUE(Log::contains("InitPlatform = ERROR", LogLevel::Error));
    EXPECT_EQ(hostCalls().size(), calls);
    EXPECT_FALSE(LogMentionsSecrets());
}

TEST_F(PlatformStartupTest, WithoutNotifierFlagsNoNotifierIsMade) {
    m_manager.manager.m_isBannerNotifier = false;
    m_manager.manager.m_isInterstitialNotifier = false;
    m_manager.manager.m_isRewardNotifier = false;
    // The flags have to be cleared before this, since the notifiers are made during start-up.
    Start();
    EXPECT_EQ(m_manager.object.transform().findChild(PxPlatform::kNotifierObject), nullptr);
    EXPECT_EQ(platform_test::hostCallsNamed("AddNotifier_BANNER").size(), 0u);
    // With no AddNotifier calls, "ScenarioInit" moves up to stand directly behind "Init".
    EXPECT_EQ(hostCalls()[1], "ScenarioInit");
}

// The client notifiers are not made by the test here but by the start-up. The values 4 and 1 must
// come out as _FACEBOOK and _MEDIUM.
TEST_F(PlatformStartupTest, HostAdEventsReachTheNotifierLog) {
    Start();
    DesktopAdNotifiers::raise(DesktopAdNotifiers::kBanner, "OnLoaded",
                              {HostValue(3), HostValue(2)});
    DesktopAdNotifiers::raise(DesktopAdNotifiers::kInterstitial, "OnFailedToLoad",
                              {HostValue(4), HostValue(1), HostValue(std::string("No Fill"))});
    m_world.step();
    EXPECT_TRUE(Log::contains("_NotifierBanner___OnLoaded____ADMOB____HIGH", LogLevel::Error));
    EXPECT_TRUE(Log::contains(
        "_NotifierInterstitial___OnFailedToLoad____FACEBOOK____MEDIUMmessageError : No Fill",
        LogLevel::Error));
}

TEST_F(PlatformStartupTest, TheQuitAnswerReachesTheCallbackGivenToInit) {
    Start();
    // The headless host answers the quit dialog by itself, so its answer is set before the dialog
    // is asked for. Escape comes back as -1, a frame later.
    platform::host::DesktopHost::headless()->setQuitAnswer(platform::host::QuitAnswer::Escape);
    PxPlatform::getInstance().AppTryQuit(1);
    m_world.step();
    EXPECT_EQ(m_quitAnswers, std::vector<int>{-1});
}

} // namespace
