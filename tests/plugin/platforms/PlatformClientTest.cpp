// The platform clients: the Android client's host callbacks, the iOS entry points,
// the dummy client, and the desktop plug-in's checks of what it is sent.
#include "plugin/platforms/PxPlatform.h"
#include "plugin/platforms/android/ClientAndroid.h"
#include "plugin/platforms/dummy/ClientDummy.h"
#include "plugin/platforms/ios/ClientiOS.h"

#include "tests/plugin/platforms/PlatformTestSupport.h"

#include "engine/app/Application.h"
#include "platform/host/DesktopPellixSdk.h"
#include "platform/host/HostBridge.h"
#include "platform/host/HostError.h"
#include "platform/host/HostPlayer.h"
#include "platform/host/HostProxy.h"
#include "plugin/platforms/AdUnitsiOS.h"
#include "plugin/platforms/NotifierBanner.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Log;
using engine::LogLevel;
using PellixPlugin::Platforms::PxPlatform;
using PellixPlugin::Platforms::Android::ClientAndroid;
using PellixPlugin::Platforms::Dummy::ClientDummy;
using PellixPlugin::Platforms::iOS::ClientiOS;
using platform::host::HostArgs;
using platform::host::HostBridge;
using platform::host::HostError;
using platform::host::HostObject;
using platform::host::HostValue;

// The bridge with recording callbacks; the client is made by each test.
class PlatformClientTest : public ::testing::Test {
protected:
    // Leaves the bridge with an iOS client, recording callbacks and one pending pop-up with the
    // texts "params". The tests depend on all three: m_ready stays 0 until a test reports ready,
    // and the pop-up can be answered once.
    void SetUp() override {
        // On iOS the bridge gets no client of its own here; the callbacks are what count.
        m_world->application().setPlatform(engine::RuntimePlatform::IPhone);
        ASSERT_TRUE(PxPlatform::getInstance().InitPlatform(
            [this] { ++m_ready; }, [this](int _answer) { m_answers.push_back(_answer); }, "a", "t",
            "p", false, false));
        // Must follow InitPlatform, because a pop-up asked for before that is not kept. The first
        // answer in a test therefore reads "params/" and the button number, for example
        // "params/0".
        PxPlatform::getInstance().PopupsShow(
            [this](const std::string& _params, int _butClick) {
                m_popups.push_back(_params + "/" + std::to_string(_butClick));
            },
            "params", "t", "m", "ok");
    }

    testing_support::TestWorld m_world;
    int m_ready = 0;
    std::vector<int> m_answers;
    std::vector<std::string> m_popups;
};

// The client made here is not the one the bridge made in SetUp, yet its callbacks end in the same
// bridge, so they reach the callbacks stored there. callBack goes through the client's host
// reference by method name, as the host side would.
TEST_F(PlatformClientTest, AndroidHostCallbacksReachTheBridge) {
    ClientAndroid client("acct", "tok", "pkg", false, true);

    platform::host::callBack(client.ref(), "OnGetInstance", {});
    platform::host::callBack(client.ref(), "OnPopupsShow", {HostValue(0)});
    platform::host::callBack(client.ref(), "OnAppTryQuit", {HostValue(-1)});

    EXPECT_EQ(m_ready, 1);
    EXPECT_EQ(m_popups, std::vector<std::string>{"params/0"});
    EXPECT_EQ(m_answers, std::vector<int>{-1});
    EXPECT_THROW(client.invoke("OnSomethingElse", {}), HostError);
    // The button must arrive as a number: the text "1" is refused and not converted.
    EXPECT_THROW(client.invoke("OnPopupsShow", {HostValue(std::string("1"))}), HostError);
}

// The Android client looks for AdUnitsAndroid on the given object. An object that carries only the
// iOS component gives null, not a substitute.
TEST_F(PlatformClientTest, AndroidClientLooksUpTheAndroidAdUnitData) {
    ClientAndroid client("acct", "tok", "pkg", false, true);
    platform_test::ManagerObject manager(m_world.world());
    engine::GameObject& iosOnly = m_world->createObject("ios");
    iosOnly.addComponent<PellixPlugin::Main::AdUnitsiOS>();

    EXPECT_EQ(client.GetAdUnitData(manager.object), &manager.adUnits);
    EXPECT_EQ(client.GetAdUnitData(iosOnly), nullptr);
}

// The entry points are static and get no client from their caller; they work through
// ClientiOS::mc_pellixSdk, which was set when SetUp made the bridge's client. Ready and pop-up
// answers are passed on. The quit answer is not: it ends in an error line closing with its value,
// and the reward gives no answer here.
TEST_F(PlatformClientTest, IOSEntryPointsReachTheBridgeThroughTheLiveClient) {
    ClientiOS::Native_OnGetInstance();
    EXPECT_EQ(m_ready, 1);
    ClientiOS::Native_OnPopupsShow(1);
    EXPECT_EQ(m_popups, std::vector<std::string>{"params/1"});

    ClientiOS::Native_OnAppTryQuit(1);
    ClientiOS::Native_OnRewarded(true, "k", "v");
    EXPECT_TRUE(m_answers.empty());
    EXPECT_TRUE(Log::contains(">> >> >> 1", LogLevel::Error));
}

// Does not use the fixture, whose SetUp would make an iOS client. In a plain world the bridge
// makes a different client and mc_pellixSdk stays null, so the entry points have nobody to pass
// their calls to.
TEST(PlatformClientFreshTest, IOSEntryPointsWithoutAClientDoNothing) {
    testing_support::TestWorld world;
    int ready = 0;
    std::vector<std::string> popups;
    PxPlatform::getInstance().InitPlatform([&] { ++ready; }, [](int) {}, "a", "t", "p", false,
                                           false);
    PxPlatform::getInstance().PopupsShow(
        [&](const std::string& _params, int) { popups.push_back(_params); }, "params", "t", "m",
        "ok");
    // With a live client the checks below would be testing something else, so the test stops here
    // in that case.
    ASSERT_EQ(ClientiOS::mc_pellixSdk, nullptr);

    ClientiOS::Native_OnGetInstance();
    ClientiOS::Native_OnPopupsShow(1);

    // The world is not stepped, so the ready call of the bridge's own client cannot arrive and be
    // mistaken for one that came through the iOS entry point.
    EXPECT_EQ(ready, 0);
    EXPECT_TRUE(popups.empty());
}

// Calls on the iOS client have no effect on the host side, and the banner height is a plain 0.
// What does work is the lookup of AdUnitsiOS and JoinNotifier, which returns an object where the
// dummy client returns null.
TEST_F(PlatformClientTest, IOSClientHasNoHostSide) {
    // The cast succeeds because SetUp set the platform to IPhone before InitPlatform; with another
    // platform it would give null.
    ClientiOS& client = *dynamic_cast<ClientiOS*>(PxPlatform::GetPlatformClient());
    engine::GameObject& object = m_world->createObject("_PellixManager");
    auto& adUnits = object.addComponent<PellixPlugin::Main::AdUnitsiOS>();
    PellixPlugin::Main::NotifierBanner& banner =
        object.addComponent<PellixPlugin::Main::NotifierBanner>();

    client.BannerShow();
    client.RewardShow(true, "k", "v");
    EXPECT_EQ(client.BannerGetHeight(), 0.0f);
    EXPECT_EQ(client.GetAdUnitData(object), &adUnits);
    EXPECT_NE(client.JoinNotifier(banner, banner.me_adUnitType), nullptr);
    EXPECT_TRUE(platform_test::hostCalls().empty());
}

// Operations do nothing, but questions get fixed answers: a height of 0.089, which can be compared
// exactly because it is the same float constant, and a null notifier client. The ad unit data is
// the Android component of the manager object.
TEST_F(PlatformClientTest, DummyClientDoesNothingButAnswers) {
    ClientDummy client;
    platform_test::ManagerObject manager(m_world.world());
    PellixPlugin::Main::NotifierBanner& banner =
        manager.object.addComponent<PellixPlugin::Main::NotifierBanner>();

    client.ScenarioInit();
    client.PopupsShow("t", "m", "ok", "no", "later");
    EXPECT_EQ(client.BannerGetHeight(), 0.089f);
    EXPECT_EQ(client.GetAdUnitData(manager.object), &manager.adUnits);
    EXPECT_EQ(client.JoinNotifier(banner, banner.me_adUnitType), nullptr);
    EXPECT_EQ(ClientDummy::mc_pellixSdk, nullptr);

    // The dummy still passes ready and pop-up answers to the bridge. The button number is not
    // checked against a range, so -99 arrives as it is. The quit answer ends in the log and leaves
    // m_answers empty.
    client.OnGetInstance();
    client.OnPopupsShow(-99);
    client.OnAppTryQuit(0);
    EXPECT_EQ(m_ready, 1);
    EXPECT_EQ(m_popups, std::vector<std::string>{"params/-99"});
    EXPECT_TRUE(m_answers.empty());
    EXPECT_TRUE(Log::contains(">> >> >> 0", LogLevel::Error));
    EXPECT_TRUE(platform_test::hostCalls().empty());
}

// The desktop plug-in checks every call against the contract's argument types.
class DesktopPellixSdkTest : public ::testing::Test {
protected:
    static constexpr const char* kSdk = platform::host::DesktopPellixSdk::kClassName;

    HostObject Activity() const {
        return HostBridge::getStatic<HostObject>(platform::host::HostPlayer::kClassName,
                                                 platform::host::HostPlayer::kCurrentActivity);
    }
    // The types of the arguments count, not just their values: the last two must be flags, and the
    // same call with 0 and 1 is refused in a test below.
    HostObject Start() {
        return HostBridge::callStatic<HostObject>(kSdk, "Init", Activity(), m_proxy,
                                                  std::string("acct"), std::string("tok"),
                                                  std::string("pkg"), false, true);
    }

    testing_support::TestWorld m_world;
    std::vector<std::string> m_callbacks;
    // Declared after m_callbacks, which its function fills. It keeps the method name, drops the
    // arguments and returns an empty host value.
    platform::host::HostProxy m_proxy{platform::host::DesktopPellixSdk::kHostInterface,
                                      [this](const std::string& _method, const HostArgs&) {
                                          m_callbacks.push_back(_method);
                                          return HostValue{};
                                      }};
};

// The ready call must not come from inside Init, when the caller does not yet hold the returned
// object. Three frames are stepped to show that it comes once and is not repeated.
TEST_F(DesktopPellixSdkTest, InitAnswersReadyOnceInALaterFrame) {
    HostObject sdk = Start();
    EXPECT_EQ(sdk.className(), kSdk);
    EXPECT_TRUE(m_callbacks.empty());
    m_world.step(3);
    EXPECT_EQ(m_callbacks, std::vector<std::string>{"OnGetInstance"});
}

// Refuses a proxy for another interface, numbers in place of the two flags, and a call without the
// texts and flags. The empty record shows that the arguments are checked before a call is
// recorded.
TEST_F(DesktopPellixSdkTest, InitRefusesAnotherInterfaceOrMistypedArguments) {
    platform::host::HostProxy other("com.example.IOther");
    EXPECT_THROW(HostBridge::callStatic<HostObject>(kSdk, "Init", Activity(), other,
                                                    std::string("acct"), std::string("tok"),
                                                    std::string("pkg"), false, true),
                 HostError);
    EXPECT_THROW(HostBridge::callStatic<HostObject>(kSdk, "Init", Activity(), m_proxy,
                                                    std::string("acct"), std::string("tok"),
                                                    std::string("pkg"), 0, 1),
                 HostError);
    EXPECT_THROW(HostBridge::callStatic<HostObject>(kSdk, "Init", Activity(), m_proxy), HostError);
    EXPECT_TRUE(platform_test::hostCalls().empty());
}

TEST_F(DesktopPellixSdkTest, CallsOutsideTheContractRaiseAndAreNotRecorded) {
    HostObject sdk = Start();
    const std::string text = "x";
    // The contract has six flags here; five are sent.
    EXPECT_THROW(sdk.call("SetNetworksParams", true, true, true, true, true), HostError);
    // The fourth argument is the colour as text, so a number is refused.
    EXPECT_THROW(sdk.call("CreateBannerXml", true, 1, true, 7), HostError);
    EXPECT_THROW(sdk.call("BannerSetGravity", true), HostError);
    EXPECT_THROW(sdk.call("RewardShow", text, text), HostError);
    // A pop-up takes three to five texts: title, message and one to three buttons. Two texts here
    // and six in the next call lie just outside either end.
    EXPECT_THROW(sdk.call("PopupsShow", text, text), HostError);
    EXPECT_THROW(sdk.call("PopupsShow", text, text, text, text, text, text), HostError);
    EXPECT_THROW(sdk.call("BannerGetHeight", 1), HostError);
    EXPECT_THROW(sdk.call("Explode"), HostError);
    // The one recorded call is the Init made by Start(); the refused ones left nothing behind.
    EXPECT_EQ(platform_test::hostCalls().size(), 1u);
}

} // namespace
