// The platform bridge: its client, the pop-up callback, the notifier object, the ad
// unit data and its links, colour texts, and the calls it passes to the host side.
#include "plugin/platforms/PxPlatform.h"

#include "tests/plugin/platforms/PlatformTestSupport.h"

#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "platform/ads/AdLayout.h"
#include "platform/ads/AdNetwork.h"
#include "platform/host/DesktopHost.h"
#include "platform/host/DesktopPellixSdk.h"
#include "platform/host/HostBridge.h"
#include "platform/url/HeadlessUrlOpener.h"
#include "plugin/platforms/NotifierBanner.h"
#include "plugin/platforms/NotifierInterstitial.h"
#include "plugin/platforms/NotifierReward.h"
#include "plugin/platforms/android/ClientAndroid.h"
#include "plugin/platforms/dummy/ClientDummy.h"
#include "plugin/platforms/ios/ClientiOS.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using engine::Log;
using engine::LogLevel;
using PellixPlugin::Platforms::PxPlatform;
using platform_test::hostCalls;
using platform_test::hostCallsNamed;

// Calls the bridge directly. The manager object is there for its ad unit data; its own Init is not
// run, so host calls come from the test's calls alone.
class PxPlatformTest : public ::testing::Test {
protected:
    // The last two flags differ from each other, so a swap would show in the recorded "Init" line,
    // which must end in "1|0".
    bool Init() {
        return m_platform.InitPlatform(
            [this] { ++m_readyCalls; }, [this](int _answer) { m_quitAnswers.push_back(_answer); },
            "acct-7781", "tok-s3cr3t", "com.crystalroad.game", true, false);
    }
    // Init, then the host side's ready call.
    void InitReady() {
        // An ASSERT in a helper leaves the helper, not the test, so a test goes on after a failed
        // start and may then report further failures.
        ASSERT_TRUE(Init());
        m_world.step();
    }
    // The tag is copied into the callback, so several pop-ups can share m_popups and still be told
    // apart: "first:params-1/1" is tag, the caller's own parameters, and the button.
    PellixPlugin::Platforms::OnPopupsShow RecordPopup(std::string _tag) {
        return [this, _tag](const std::string& _params, int _butClick) {
            m_popups.push_back(_tag + ":" + _params + "/" + std::to_string(_butClick));
        };
    }

    testing_support::TestWorld m_world;
    platform_test::ManagerObject m_manager{m_world.world()};
    // The bridge is a single shared instance, not one made for the test. Tests such as the one
    // that works before Init need it to start without a client.
    PxPlatform& m_platform = PxPlatform::getInstance();
    int m_readyCalls = 0;
    std::vector<int> m_quitAnswers;
    std::vector<std::string> m_popups;
};

// The bridge makes the client, and the client's construction makes the host call, so "Init" is
// recorded before InitPlatform returns. The host side receives the account id and token as they
// are, while the log must contain neither.
TEST_F(PxPlatformTest, FirstInitCreatesTheAndroidClientWhichStartsTheHostPlugin) {
    ASSERT_TRUE(Init());

    auto* client = dynamic_cast<PellixPlugin::Platforms::Android::ClientAndroid*>(
        PxPlatform::GetPlatformClient());
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(client->mc_pellixSdk.className(), platform::host::DesktopPellixSdk::kClassName);
    EXPECT_EQ(hostCalls(), (std::vector<std::string>{
                               "Init object:com.crystalroad.engine.Activity|"
                               "proxy:com.pellixads.pellixplugin.IOnHostSDK|acct-7781|tok-s3cr3t|"
                               "com.crystalroad.game|1|0"}));
    // The host side reports ready in a later frame, not inside the call.
    EXPECT_EQ(m_readyCalls, 0);
    m_world.step();
    EXPECT_EQ(m_readyCalls, 1);
    EXPECT_FALSE(Log::contains("tok-s3cr3t") || Log::contains("acct-7781"));
}

// A false result means that nothing was started, not that the call had no effect: the client and
// the host side keep their first values, but the new callbacks are already in place.
TEST_F(PxPlatformTest, SecondInitKeepsTheClientAndOnlyReplacesTheCallbacks) {
    ASSERT_TRUE(Init());
    PellixPlugin::Platforms::IPlatformClient* first = PxPlatform::GetPlatformClient();
    std::vector<int> later;

    EXPECT_FALSE(m_platform.InitPlatform([] {}, [&](int _answer) { later.push_back(_answer); },
                                         "other", "other", "other", false, false));

    EXPECT_EQ(PxPlatform::GetPlatformClient(), first);
    EXPECT_EQ(hostCallsNamed("Init").size(), 1u);
    // Called directly in place of the host side. The answer goes to the second callback, and the
    // first must not hear it.
    m_platform.OnAppTryQuit(2);
    EXPECT_EQ(later, std::vector<int>{2});
    EXPECT_TRUE(m_quitAnswers.empty());
}

// The platform is read when the client is made, so it has to be set before Init. The iOS client
// also enters itself in the static pointer its entry points use, and makes no host calls.
TEST_F(PxPlatformTest, ClientFollowsThePlatform) {
    m_world->application().setPlatform(engine::RuntimePlatform::IPhone);
    ASSERT_TRUE(Init());
    auto* client =
        dynamic_cast<PellixPlugin::Platforms::iOS::ClientiOS*>(PxPlatform::GetPlatformClient());
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(PellixPlugin::Platforms::iOS::ClientiOS::mc_pellixSdk, client);
    EXPECT_TRUE(hostCalls().empty());
}

TEST_F(PxPlatformTest, RefusedHostStartLeavesNoClientAndNoSecretInTheLog) {
    // A host-side plug-in whose start-up fails.
    platform::host::HostBridge::registerClass(
        platform::host::HostClass(platform::host::DesktopPellixSdk::kClassName));

    // The class registered above has no Init, so the client's start raises. InitPlatform turns
    // that into a false result and an error line. The message must not repeat the arguments of the
    // failed call.
    EXPECT_FALSE(Init());

    EXPECT_EQ(PxPlatform::GetPlatformClient(), nullptr);
    EXPECT_TRUE(Log::contains("InitPlatform: ", LogLevel::Error));
    EXPECT_FALSE(Log::contains("tok-s3cr3t") || Log::contains("acct-7781"));
}

// Calls made too early are dropped without an error line. They are not saved for later either: the
// pop-up leaves no callback behind, so the answer 1 finds nobody, and the ad unit data is still
// null.
TEST_F(PxPlatformTest, BeforeInitTheOperationsDoNotApply) {
    m_platform.ScenarioInit();
    m_platform.BannerShow();
    m_platform.PopupsShow(RecordPopup("a"), "p", "t", "m", "ok");
    m_platform.SetAdUnitData("admob-app", "fb-app", m_manager.object);
    m_platform.RateApp();
    m_platform.OnPopupsShow(1);

    EXPECT_EQ(m_platform.BannerGetHeight(), 0.0f);
    EXPECT_EQ(PxPlatform::GetAdUnitData(), nullptr);
    EXPECT_TRUE(platform::url::HeadlessUrlOpener::current()->opened().empty());
    EXPECT_TRUE(m_popups.empty());
    EXPECT_EQ(Log::count(LogLevel::Error), 0u);
}

// A case names the flags and the number of each notifier expected from them. The notifiers share
// one child object, which is not made at all when the three flags are off.
TEST_F(PxPlatformTest, SetNotifierMakesOneNotifierPerFlag) {
    InitReady();
    struct Case {
        bool banner, interstitial, reward;
        size_t banners, interstitials, rewards;
    };
    const Case cases[] = {
        {false, false, false, 0, 0, 0},
        {false, false, true, 0, 0, 1},
        {true, false, false, 1, 0, 0},
        {true, true, true, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.banner << c.interstitial << c.reward);
        engine::GameObject& parent = m_world->createObject("parent");
        // Counted after the parent exists, so the comparison below sees only what SetNotifier
        // adds. A new parent for each case also keeps findChild from finding the notifiers of an
        // earlier one.
        const size_t objectsBefore = m_world->objectCount();

        m_platform.SetNotifier(parent.transform(), c.banner, c.interstitial, c.reward);

        engine::Transform* child = parent.transform().findChild(PxPlatform::kNotifierObject);
        if (!c.banner && !c.interstitial && !c.reward) {
            EXPECT_EQ(child, nullptr);
            EXPECT_EQ(m_world->objectCount(), objectsBefore);
            continue;
        }
        ASSERT_NE(child, nullptr);
        const engine::GameObject& notifiers = child->gameObject();
        // The total catches extra components, which the single lookups below would miss.
        EXPECT_EQ(notifiers.components().size(), c.banners + c.interstitials + c.rewards);
        EXPECT_EQ(notifiers.getComponent<PellixPlugin::Main::NotifierBanner>() != nullptr,
                  c.banners == 1);
        EXPECT_EQ(notifiers.getComponent<PellixPlugin::Main::NotifierInterstitial>() != nullptr,
                  c.interstitials == 1);
        EXPECT_EQ(notifiers.getComponent<PellixPlugin::Main::NotifierReward>() != nullptr,
                  c.rewards == 1);
    }
}

// One call sends the ids of three networks. The two app ids come from the arguments, while the
// Unity id and the unit ids are read from the component found on the object. The order low,
// medium, high must hold, because the host gets them by position.
TEST_F(PxPlatformTest, AdUnitDataGivesTheHostEveryIdInGetterOrder) {
    InitReady();

    m_platform.SetAdUnitData("admob-app", "fb-app", m_manager.object);

    EXPECT_EQ(PxPlatform::GetAdUnitData(), &m_manager.adUnits);
    EXPECT_EQ(
        hostCalls(),
        (std::vector<std::string>{
            hostCalls().front(),
            "AddNetworkAdmobData admob-app|ab-low|ab-med|ab-high|ai-low|ai-med|ai-high|ar-low",
            "AddNetworkFacebookData fb-app|fb-low|fb-med|fb-high|fi-low|fi-med|fi-high|fr-low",
            "AddNetworkUnityAdsData unity-42"}));
}

// An object without the component leaves the bridge with no ad unit data. The app ids are then not
// sent on their own, and the links, which are built by that data, open nothing.
TEST_F(PxPlatformTest, WithoutAdUnitDataNothingIsSentAndLinksDoNothing) {
    InitReady();
    engine::GameObject& bare = m_world->createObject("bare");

    m_platform.SetAdUnitData("admob-app", "fb-app", bare);
    m_platform.RateApp();
    m_platform.OpenSite("https://crystalroad.example");
    m_platform.MoreGames("Crystal Road Games");

    // Just the "Init" from the start-up.
    EXPECT_EQ(hostCalls().size(), 1u);
    EXPECT_TRUE(platform::url::HeadlessUrlOpener::current()->opened().empty());
}

// The forms come from the Android ad unit data. OpenSite adds "/game/" and the application id to
// the address it is given, and MoreGames puts the publisher's name into the search as it stands,
// with its blanks.
TEST_F(PxPlatformTest, LinksOpenTheAdUnitDataForms) {
    InitReady();
    m_platform.SetAdUnitData("admob-app", "fb-app", m_manager.object);

    m_platform.RateApp();
    m_platform.OpenSite("https://crystalroad.example");
    m_platform.MoreGames("Crystal Road Games");

    EXPECT_EQ(platform::url::HeadlessUrlOpener::current()->opened(),
              (std::vector<std::string>{"market://details?id=com.crystalroad.game",
                                        "https://crystalroad.example/game/com.crystalroad.game",
                                        "market://search?q=pub:Crystal Road Games"}));
}

// The bridge holds one pop-up at a time. While it waits for an answer, a second request is dropped
// altogether: the host does not see it and its callback is not called. The answer frees the place
// for the third.
TEST_F(PxPlatformTest, OnlyTheFirstOfTwoPopupsReachesTheHostAndGetsTheAnswer) {
    InitReady();
    platform::host::DesktopHost::headless()->setPopupButton(1);

    m_platform.PopupsShow(RecordPopup("first"), "params-1", "t1", "m1", "ok", "no");
    m_platform.PopupsShow(RecordPopup("second"), "params-2", "t2", "m2", "ok");
    EXPECT_EQ(hostCallsNamed("PopupsShow"), std::vector<std::string>{"PopupsShow t1|m1|ok|no"});

    m_world.step();
    EXPECT_EQ(m_popups, std::vector<std::string>{"first:params-1/1"});

    m_platform.PopupsShow(RecordPopup("third"), "params-3", "t3", "m3", "ok", "no", "later");
    // Buttons that are not given are left out of the call and not sent as empty texts, so this
    // line has five texts where the first pop-up had four.
    EXPECT_EQ(hostCallsNamed("PopupsShow").back(), "PopupsShow t3|m3|ok|no|later");
    m_world.step();
    EXPECT_EQ(m_popups, (std::vector<std::string>{"first:params-1/1", "third:params-3/1"}));
    // The third answer has been delivered already, so this one finds no callback and is ignored.
    m_platform.OnPopupsShow(0);
    EXPECT_EQ(m_popups.size(), 2u);
}

// The bridge has to free its pop-up before it runs the callback. If it did so afterwards, the
// request made inside would be dropped as a second one, or its callback would be erased.
TEST_F(PxPlatformTest, ACallbackMayOpenTheNextPopup) {
    InitReady();
    m_platform.PopupsShow(
        [this](const std::string&, int) {
            m_platform.PopupsShow(RecordPopup("next"), "p2", "t2", "m2", "ok");
        },
        "p1", "t1", "m1", "ok");
    // The answers are given by hand and the world is not stepped, so the host side's own answers
    // cannot come in between. The 0 opens the next pop-up, and the -1 answers that one.
    m_platform.OnPopupsShow(0);
    m_platform.OnPopupsShow(-1);
    EXPECT_EQ(m_popups, std::vector<std::string>{"next:p2/-1"});
}

// A channel is multiplied by 255 and cut off, not rounded: 0.5 gives 127.5, then 127, which is 7F.
// Likewise 0.1 gives 25 or 19, and 0.9 gives 229 or E5; rounding would give 80, 1A and E6. The
// first two cases differ in alpha alone and must give the same text.
TEST_F(PxPlatformTest, ColourTextHasTwoUpperCaseDigitsPerChannelAndNoAlpha) {
    // A comparison with NaN is false, so it can slip through a simple range check. The last case
    // requires it to come out as 00.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        engine::Color color;
        const char* text;
    };
    const Case cases[] = {
        {{1.0f, 0.5f, 0.0f, 1.0f}, "#FF7F00"},
        {{1.0f, 0.5f, 0.0f, 0.0f}, "#FF7F00"},
        {{0.0f, 0.0f, 0.0f, 1.0f}, "#000000"},
        {{1.0f, 1.0f, 1.0f, 1.0f}, "#FFFFFF"},
        {{0.1f, 0.2f, 0.9f, 1.0f}, "#1933E5"},
        // Outside 0..1 a channel is held at the nearest end.
        {{1.5f, -0.25f, nan, 1.0f}, "#FF0000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PxPlatform::GetColorConversion(c.color), c.text);
    }
}

// The number 4 is passed on as the gravity without change, and both calls use the same colour
// text, with the alpha left out.
TEST_F(PxPlatformTest, BannerLayoutCallsSendTheColourAsText) {
    InitReady();
    m_platform.CreateBannerXml(true, 4, false, {0.0f, 0.0f, 0.0f, 1.0f});
    m_platform.BannerSetBackgroundColor({1.0f, 0.5f, 0.0f, 0.5f});
    EXPECT_EQ(hostCallsNamed("CreateBannerXml"),
              std::vector<std::string>{"CreateBannerXml 1|4|0|#000000"});
    EXPECT_EQ(hostCallsNamed("BannerSetBackgroundColor"),
              std::vector<std::string>{"BannerSetBackgroundColor #FF7F00"});
}

// Flags appear as 1 or 0 and BottomRight as its number, 5. The reward is sent with a null
// callback, which must not stop the call.
TEST_F(PxPlatformTest, OtherOperationsReachTheHostUnchanged) {
    InitReady();
    using BannerGravity = PellixPlugin::Support::PxManager::BannerGravity;
    struct Case {
        std::function<void()> call;
        const char* line;
    };
    const Case cases[] = {
        {[this] { m_platform.ScenarioInit(); }, "ScenarioInit"},
        {[this] { m_platform.SetNetworksParams(true, false, true, false, false, true); },
         "SetNetworksParams 1|0|1|0|0|1"},
        {[this] { m_platform.Start(); }, "Start"},
        {[this] { m_platform.ApplicationPause(true); }, "ApplicationPause 1"},
        {[this] { m_platform.BannerShow(); }, "BannerShow"},
        {[this] { m_platform.BannerHide(); }, "BannerHide"},
        {[this] { m_platform.BannerSetGravity(BannerGravity::BottomRight); }, "BannerSetGravity 5"},
        {[this] { m_platform.BannerSetBackground(false); }, "BannerSetBackground 0"},
        {[this] { m_platform.InterstitialSetPeriodShow(45); }, "InterstitialSetPeriodShow 45"},
        {[this] { m_platform.InterstitialShow(); }, "InterstitialShow"},
        {[this] { m_platform.ToastShow(3, "hello there"); }, "ToastShow 3|hello there"},
        {[this] { m_platform.AppTryQuit(7); }, "AppTryQuit 7"},
        {[this] { m_platform.RewardShow(true, nullptr, "gold", "25"); }, "RewardShow 1|gold|25"},
        {[this] { m_platform.AppQuit(); }, "AppQuit"},
    };
    for (const Case& c : cases) {
        c.call();
        // The record keeps growing over the cases, so the newest line is the one to compare.
        EXPECT_EQ(hostCalls().back(), c.line);
    }
    // AppQuit does more than get recorded: it asks the application to quit. It stands last in the
    // table for that reason too, as the other calls need a running application.
    EXPECT_TRUE(m_world->application().quitRequested());
}

// The expected height is worked out with the function for ad layouts, from the same screen height
// of 1280. The check against 0 keeps the test from passing because both sides failed to give a
// height. The float must come through the host call unchanged, so it is compared exactly.
TEST_F(PxPlatformTest, BannerHeightIsTheHostSideFloat) {
    InitReady();
    m_world->screen().setSize(720, 1280);
    const float expected = platform::ads::bannerHeightPixels(
        platform::ads::BannerSize::Smart, 1280, platform::ads::AdNetwork::screenDensity());
    EXPECT_GT(expected, 0.0f);
    EXPECT_EQ(m_platform.BannerGetHeight(), expected);
}

// The number 3 goes out to the dialog and the answer comes back on its own: Continue arrives as 0
// at the callback given to Init, one frame after the question.
TEST_F(PxPlatformTest, QuitDialogAnswerComesBackToTheStoredCallback) {
    InitReady();
    platform::host::DesktopHost::headless()->setQuitAnswer(platform::host::QuitAnswer::Continue);
    m_platform.AppTryQuit(3);
    m_world.step();
    EXPECT_EQ(m_quitAnswers, std::vector<int>{0});
    EXPECT_EQ(platform::host::DesktopHost::headless()->quitDialogs(), std::vector<int>{3});
}

// A toast has no answer to wait for, so it is in the desktop's list as soon as the call returns,
// without a step.
TEST_F(PxPlatformTest, ToastGoesToTheDesktopDialogs) {
    InitReady();
    m_platform.ToastShow(1, "saved");
    const auto& toasts = platform::host::DesktopHost::headless()->toasts();
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0].message, "saved");
}

} // namespace
