// The ad event notifiers: their log lines, the reward callback, and the host side's
// events reaching them through their ClientNotifier.
#include "plugin/platforms/NotifierBanner.h"
#include "plugin/platforms/NotifierInterstitial.h"
#include "plugin/platforms/NotifierReward.h"

#include "platform/host/DesktopAdNotifiers.h"
#include "platform/host/HostError.h"
#include "plugin/platforms/PxPlatform.h"
#include "plugin/platforms/android/ClientNotifier.h"
#include "plugin/platforms/dummy/ClientDummy.h"
#include "plugin/platforms/ios/ClientNotifier.h"
#include "tests/plugin/platforms/PlatformTestSupport.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using engine::Log;
using engine::LogLevel;
using PellixPlugin::Main::NotifierBanner;
using PellixPlugin::Main::NotifierInterstitial;
using PellixPlugin::Main::NotifierReward;
using PellixPlugin::Support::Enums;
using PellixPlugin::Support::Notifier;
using platform::host::DesktopAdNotifiers;
using platform::host::HostValue;
using Net = Enums::EAdNetworkType;
using Price = Enums::EAdUnitPrice;

// One call of the reward callback, kept by value. The defaulted comparison works member by member,
// so a test can compare whole vectors and thereby check the number and order of the calls as well
// as their contents.
struct RewardAnswer {
    bool rewarded;
    std::string key;
    std::string value;
    friend bool operator==(const RewardAnswer&, const RewardAnswer&) = default;
};

// Gives each test a fresh world and one scene object to put notifiers on. The tests either call
// the notifier's event methods directly or raise events on the host side and step the world, then
// read the captured log and m_rewards.
class NotifierTest : public ::testing::Test {
protected:
    // Picks the Error lines out of the captured log in the order they were written. The texts are
    // copied into strings, so the result stays valid after the capture is cleared.
    std::vector<std::string> ErrorLines() const {
        std::vector<std::string> lines;
        for (const engine::LogLine& line : Log::captured()) {
            if (line.level == LogLevel::Error) {
                lines.emplace_back(line.text);
            }
        }
        return lines;
    }
    // The callback holds the fixture's address and appends to m_rewards, so it must not run after
    // the test has ended. Callbacks from several calls share that one vector, which is why a test
    // needing to tell two callbacks apart uses a flag of its own for one of them.
    PellixPlugin::Support::OnRewardedNotifier RecordReward() {
        return [this](bool _rewarded, const std::string& _key, const std::string& _value) {
            m_rewards.push_back({_rewarded, _key, _value});
        };
    }

    testing_support::TestWorld m_world;
    // Made through m_world, so it must stay declared after it: members are initialised in the
    // order of their declaration. The reference is not reset when a test destroys the object, and
    // such a test must not use it afterwards.
    engine::GameObject& m_object = m_world->createObject("_PxNotifier");
    std::vector<RewardAnswer> m_rewards;
};

// The type is read straight after addComponent, so it has to be set without a further call. The
// client notifiers below are given this value, and it decides the name, such as "_BANNER", under
// which they are registered with the host side.
TEST_F(NotifierTest, EachKindRecordsItsAdUnitType) {
    EXPECT_EQ(m_object.addComponent<NotifierBanner>().me_adUnitType, Enums::EAdUnitType::_BANNER);
    EXPECT_EQ(m_object.addComponent<NotifierInterstitial>().me_adUnitType,
              Enums::EAdUnitType::_INTERSTITIAL);
    EXPECT_EQ(m_object.addComponent<NotifierReward>().me_adUnitType, Enums::EAdUnitType::_REWARD);
}

// The three kinds are held as Notifier references so that one table can drive them. The class name
// at the start of the expected line shows which kind handled the event.
TEST_F(NotifierTest, EveryEventWritesItsErrorLine) {
    Notifier& banner = m_object.addComponent<NotifierBanner>();
    Notifier& inter = m_object.addComponent<NotifierInterstitial>();
    Notifier& reward = m_object.addComponent<NotifierReward>();
    struct Case {
        std::function<void()> event;
        const char* line;
    };
    // The parts of a line are joined by three underscores, and the enumeration names bring a
    // fourth of their own: "___" and "_ADMOB" give "____ADMOB", while the unknown number 17 gives
    // "___17". A load failure adds "messageError : " to the price without a separator, and an
    // empty message still leaves that text with its trailing blank.
    const Case cases[] = {
        {[&] { banner.OnLoaded(Net::_ADMOB, Price::_HIGH); },
         "_NotifierBanner___OnLoaded____ADMOB____HIGH"},
        {[&] { banner.OnFailedToLoad(Net::_FACEBOOK, Price::_LOW, "No Fill"); },
         "_NotifierBanner___OnFailedToLoad____FACEBOOK____LOWmessageError : No Fill"},
        {[&] { banner.OnShowing(Net::_UNITY_ADS, Price::_MEDIUM); },
         "_NotifierBanner___OnShowing____UNITY_ADS____MEDIUM"},
        {[&] { banner.OnClicked(Net::_CROSS_PROMOTION, Price::_LOW); },
         "_NotifierBanner___OnClicked____CROSS_PROMOTION____LOW"},
        {[&] { banner.OnClosed(Net::_EXCHANGE, Price::_LOW); },
         "_NotifierBanner___OnClosed____EXCHANGE____LOW"},
        {[&] { inter.OnLoaded(Net::_PELLIX_ADVERTISING, Price::_MEDIUM); },
         "_NotifierInterstitial___OnLoaded____PELLIX_ADVERTISING____MEDIUM"},
        {[&] { inter.OnFailedToLoad(Net::_ADMOB, Price::_HIGH, ""); },
         "_NotifierInterstitial___OnFailedToLoad____ADMOB____HIGHmessageError : "},
        {[&] { inter.OnShowing(Net::_ERROR, Price::_LOW); },
         "_NotifierInterstitial___OnShowing____ERROR____LOW"},
        {[&] { inter.OnClicked(Net::_ADMOB, Price::_LOW); },
         "_NotifierInterstitial___OnClicked____ADMOB____LOW"},
        {[&] { inter.OnClosed(Net::_ADMOB, Price::_LOW); },
         "_NotifierInterstitial___OnClosed____ADMOB____LOW"},
        {[&] { reward.OnLoaded(Net::_ADMOB, Price::_LOW); },
         "_NotifierReward___OnLoaded____ADMOB____LOW"},
        {[&] { reward.OnFailedToLoad(Net::_ADMOB, Price::_LOW, "Network Error"); },
         "_NotifierReward___OnFailedToLoad____ADMOB____LOWmessageError : Network Error"},
        {[&] { reward.OnShowing(Net::_ADMOB, Price::_LOW); },
         "_NotifierReward___OnShowing____ADMOB____LOW"},
        {[&] { reward.OnClicked(Net::_ADMOB, Price::_LOW); },
         "_NotifierReward___OnClicked____ADMOB____LOW"},
        {[&] { reward.OnClosed(Net::_ADMOB, Price::_LOW); },
         "_NotifierReward___OnClosed____ADMOB____LOW"},
        {[&] { reward.OnRewarded(Net::_ADMOB, Price::_HIGH, true, "k", "v"); },
         "_NotifierReward___OnRewarded____ADMOB____HIGH"},
        // A number the enumeration does not know is written as its digits.
        {[&] { banner.OnLoaded(static_cast<Net>(17), static_cast<Price>(-3)); },
         "_NotifierBanner___OnLoaded___17___-3"},
    };
    for (const Case& c : cases) {
        // Without this, lines of earlier cases would still be in the capture. Comparing with a
        // vector of one line also fails the case when an event writes a second error line.
        Log::clearCapture();
        c.event();
        EXPECT_EQ(ErrorLines(), std::vector<std::string>{c.line});
    }
}

// Both kinds accept OnRewarded, as the event belongs to the common interface, but do nothing with
// it. The whole capture is checked instead of ErrorLines(), so that a line of another level would
// fail the test too.
TEST_F(NotifierTest, BannerAndInterstitialIgnoreRewards) {
    m_object.addComponent<NotifierBanner>().OnRewarded(Net::_ADMOB, Price::_LOW, true, "k", "v");
    m_object.addComponent<NotifierInterstitial>().OnRewarded(Net::_ADMOB, Price::_LOW, true, "k",
                                                             "v");
    EXPECT_TRUE(Log::captured().empty());
}

// The first event that gives an answer uses up the stored callback. After OnRewarded with "gold"
// and "25", the OnClosed that follows finds no callback and adds nothing. OnClosed on its own
// answers false with two empty texts, so the caller also hears about a video that was closed
// early.
TEST_F(NotifierTest, RewardCallbackIsCalledAtMostOnce) {
    NotifierReward& reward = m_object.addComponent<NotifierReward>();
    struct Case {
        const char* name;
        std::function<void()> events;
        std::vector<RewardAnswer> answers;
    };
    const Case cases[] = {
        {"rewarded then closed",
         [&] {
             reward.OnRewarded(Net::_ADMOB, Price::_LOW, true, "gold", "25");
             reward.OnClosed(Net::_ADMOB, Price::_LOW);
         },
         {{true, "gold", "25"}}},
        {"closed alone", [&] { reward.OnClosed(Net::_ADMOB, Price::_LOW); }, {{false, "", ""}}},
        {"not completed",
         [&] { reward.OnRewarded(Net::_FACEBOOK, Price::_MEDIUM, false, "gold", "25"); },
         {{false, "gold", "25"}}},
        {"direct callback",
         [&] {
             // The first call passes its values on and empties the callback, so the second one,
             // with "again", has nobody to reach and must not fail.
             reward.Callback(true, "gems", "3");
             reward.Callback(false, "again", "");
         },
         {{true, "gems", "3"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_rewards.clear();
        // The same notifier serves all the cases, and the case before has used up its callback, so
        // a new one is set each time and the record is cleared with it.
        reward.SetOnRewarded(RecordReward());
        c.events();
        EXPECT_EQ(m_rewards, c.answers);
        // The emptied member is what stops a later event from answering a second time.
        EXPECT_FALSE(reward.mDel_onRewardedNotifier);
    }
}

// There is room for one pending callback. Setting a second drops the first without calling it, so
// the earlier requester gets no answer, not even a refusal; the OnClosed then answers the second
// one once.
TEST_F(NotifierTest, ANewRewardRequestReplacesThePendingOne) {
    NotifierReward& reward = m_object.addComponent<NotifierReward>();
    bool firstCalled = false;
    reward.SetOnRewarded([&](bool, const std::string&, const std::string&) { firstCalled = true; });
    reward.SetOnRewarded(RecordReward());
    reward.OnClosed(Net::_ADMOB, Price::_LOW);
    EXPECT_FALSE(firstCalled);
    EXPECT_EQ(m_rewards.size(), 1u);
}

// The instance is taken by the first NotifierReward and is not handed on. The test needs it to be
// null at the start, so nothing may be left in it by a test that ran earlier in the same process.
TEST_F(NotifierTest, TheFirstRewardNotifierStaysTheInstance) {
    EXPECT_EQ(NotifierReward::getInstance(), nullptr);
    NotifierReward& first = m_object.addComponent<NotifierReward>();
    m_world->createObject("other").addComponent<NotifierReward>();
    EXPECT_EQ(NotifierReward::getInstance(), &first);

    m_world->destroy(m_object);
    // The check waits for a frame after destroy, so the test does not depend on the component
    // going away inside the destroy call itself.
    m_world.step();
    EXPECT_EQ(NotifierReward::getInstance(), nullptr);
    // The place stays empty from here on: neither this new notifier nor the one on "other", which
    // is still in the world, becomes the instance.
    m_world->createObject("late").addComponent<NotifierReward>();
    EXPECT_EQ(NotifierReward::getInstance(), nullptr);
}

// Follows an event from the host side to the log: raise finds the registered client, the client
// turns the plain host values into enumeration values, and the notifier writes the line and, for a
// reward, answers the callback.
TEST_F(NotifierTest, AndroidClientNotifierRegistersAndPassesHostEventsOn) {
    NotifierBanner& banner = m_object.addComponent<NotifierBanner>();
    NotifierReward& reward = m_object.addComponent<NotifierReward>();
    PellixPlugin::Platforms::Android::ClientNotifier bannerClient(banner, banner.me_adUnitType);
    PellixPlugin::Platforms::Android::ClientNotifier rewardClient(reward, reward.me_adUnitType);
    reward.SetOnRewarded(RecordReward());

    EXPECT_EQ(bannerClient.interfaceName(), "com.pellixads.pellixplugin.IOnNotifier");
    EXPECT_EQ(bannerClient.mc_notifierSDK.className(), DesktopAdNotifiers::kClassName);
    EXPECT_EQ(bannerClient.mc_notifierClient, &banner);
    // Making the client is enough to register it; no separate call is needed. Each is counted
    // under the name of its own ad unit type, so a banner event does not reach the reward
    // notifier.
    EXPECT_EQ(DesktopAdNotifiers::registered("_BANNER"), 1u);
    EXPECT_EQ(DesktopAdNotifiers::registered("_REWARD"), 1u);

    // The network comes first and the price second. 3 and 2 arrive as _ADMOB and _HIGH, and 4 and
    // 0 in the next event as _FACEBOOK and _LOW, so swapped arguments would show up in the
    // expected lines.
    DesktopAdNotifiers::raise("_BANNER", "OnLoaded", {HostValue(3), HostValue(2)});
    DesktopAdNotifiers::raise("_BANNER", "OnFailedToLoad",
                              {HostValue(4), HostValue(0), HostValue(std::string("No Fill"))});
    DesktopAdNotifiers::raise("_REWARD", "OnRewarded",
                              {HostValue(3), HostValue(0), HostValue(true),
                               HostValue(std::string("gold")), HostValue(std::string("25"))});
    DesktopAdNotifiers::raise("_REWARD", "OnClosed", {HostValue(3), HostValue(0)});
    // raise must not call the notifier from inside itself. The four events wait for the next frame
    // and are then delivered in the order they were raised, across both ad unit types.
    EXPECT_TRUE(ErrorLines().empty());
    m_world.step();

    EXPECT_EQ(ErrorLines(),
              (std::vector<std::string>{
                  "_NotifierBanner___OnLoaded____ADMOB____HIGH",
                  "_NotifierBanner___OnFailedToLoad____FACEBOOK____LOWmessageError : No Fill",
                  "_NotifierReward___OnRewarded____ADMOB____LOW",
                  "_NotifierReward___OnClosed____ADMOB____LOW",
              }));
    // One answer for two reward events: OnRewarded used up the callback, so the OnClosed after it
    // wrote its log line and nothing else.
    EXPECT_EQ(m_rewards, (std::vector<RewardAnswer>{{true, "gold", "25"}}));
}

// Host events arrive by name with untyped values, so the client checks both before it calls the
// notifier. Refused here are an unknown name, an OnLoaded without its price, and an OnRewarded
// with a number in place of the flag and without its two texts.
TEST_F(NotifierTest, AndroidClientNotifierRefusesUnknownOrMistypedEvents) {
    NotifierBanner& banner = m_object.addComponent<NotifierBanner>();
    PellixPlugin::Platforms::Android::ClientNotifier client(banner, banner.me_adUnitType);
    EXPECT_THROW(client.invoke("OnExploded", {HostValue(3), HostValue(0)}),
                 platform::host::HostError);
    EXPECT_THROW(client.invoke("OnLoaded", {HostValue(3)}), platform::host::HostError);
    EXPECT_THROW(client.invoke("OnRewarded", {HostValue(3), HostValue(0), HostValue(1)}),
                 platform::host::HostError);
}

TEST_F(NotifierTest, AGoneNotifierGetsNoMoreHostEvents) {
    NotifierBanner& banner = m_object.addComponent<NotifierBanner>();
    // The notifier takes ownership of its client here, while the client refers back to the
    // notifier. Destroying the scene object therefore ends both, and the client's registration
    // with them.
    banner.SetClientNotifier(std::make_unique<PellixPlugin::Platforms::Android::ClientNotifier>(
        banner, banner.me_adUnitType));
    m_world->destroy(m_object);
    m_world.step();
    EXPECT_EQ(DesktopAdNotifiers::registered("_BANNER"), 0u);

    DesktopAdNotifiers::raise("_BANNER", "OnShowing", {HostValue(3), HostValue(0)});
    // Events are delivered in a later frame, so without this step the log would be empty even if
    // the event were still on its way to the destroyed notifier.
    m_world.step();

    EXPECT_TRUE(ErrorLines().empty());
}

// The iOS client keeps the notifier it is given but has no host object and registers nothing. Its
// events take plain numbers and leave no trace: 3 and 0, which the Android client would pass on as
// _ADMOB and _LOW, must not produce a line.
TEST_F(NotifierTest, IOSAndDummyNotifierBridgesDoNothing) {
    NotifierBanner& banner = m_object.addComponent<NotifierBanner>();
    PellixPlugin::Platforms::iOS::ClientNotifier client(banner, banner.me_adUnitType);
    client.OnLoaded(3, 0);
    client.OnRewarded(3, 0, true, "k", "v");
    PellixPlugin::Platforms::Dummy::ClientDummy::ClientNotifier(banner, banner.me_adUnitType);

    EXPECT_EQ(client.mc_notifierClient, &banner);
    EXPECT_TRUE(client.mc_notifierSDK.empty());
    EXPECT_EQ(DesktopAdNotifiers::registered("_BANNER"), 0u);
    EXPECT_TRUE(Log::captured().empty());
}

// Runs the whole path through the bridge: it makes the notifiers, passes the show calls to the
// host side, and the desktop ads raise the events that come back a frame later.
TEST_F(NotifierTest, NotifiersMadeByTheBridgeHearTheDesktopAds) {
    PellixPlugin::Platforms::PxPlatform& platform =
        PellixPlugin::Platforms::PxPlatform::getInstance();
    ASSERT_TRUE(platform.InitPlatform([] {}, [](int) {}, "a", "t", "p", false, false));
    // Has to come before the show calls, so that the notifiers are registered by the time the ads
    // raise their events.
    platform.SetNotifier(m_object.transform(), true, true, true);

    platform.BannerShow();
    platform.InterstitialShow();
    // The callback stays on this side with the reward notifier. Only the flag and the two texts go
    // to the host side, and the texts come back with OnRewarded.
    platform.RewardShow(false, RecordReward(), "gold", "25");
    m_world.step();

    // The lines follow the order of the show calls, with the events of one ad kept together. The
    // banner stays open and so has no OnClosed, while the other two ads run to their end within
    // the single step.
    EXPECT_EQ(ErrorLines(), (std::vector<std::string>{
                                "_NotifierBanner___OnShowing____ADMOB____LOW",
                                "_NotifierInterstitial___OnShowing____ADMOB____LOW",
                                "_NotifierInterstitial___OnClosed____ADMOB____LOW",
                                "_NotifierReward___OnShowing____ADMOB____LOW",
                                "_NotifierReward___OnRewarded____ADMOB____LOW",
                                "_NotifierReward___OnClosed____ADMOB____LOW",
                            }));
    EXPECT_EQ(m_rewards, (std::vector<RewardAnswer>{{true, "gold", "25"}}));
}

// Just the banner notifier is made, so there is nobody to keep the reward callback or to hear the
// host's reward events. The show call must still go out, as "RewardShow 1|gold|25", with true
// written as 1.
TEST_F(NotifierTest, WithoutARewardNotifierTheVideoStillShowsButNobodyAnswers) {
    PellixPlugin::Platforms::PxPlatform& platform =
        PellixPlugin::Platforms::PxPlatform::getInstance();
    ASSERT_TRUE(platform.InitPlatform([] {}, [](int) {}, "a", "t", "p", false, false));
    platform.SetNotifier(m_object.transform(), true, false, false);

    platform.RewardShow(true, RecordReward(), "gold", "25");
    // Three frames instead of the usual one, to leave room for an answer that comes late before
    // concluding that none does.
    m_world.step(3);

    EXPECT_EQ(platform_test::hostCallsNamed("RewardShow"),
              std::vector<std::string>{"RewardShow 1|gold|25"});
    EXPECT_TRUE(m_rewards.empty());
}

} // namespace
