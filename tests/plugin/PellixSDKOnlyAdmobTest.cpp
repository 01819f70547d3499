#include "plugin/adsonly/PellixSDKOnlyAdmob.h"

#include "plugin/adsonly/AdmobIdAndroid.h"
#include "plugin/adsonly/Platforms.h"
#include "plugin/adsonly/PxBanners.h"
#include "plugin/adsonly/PxInters.h"
#include "plugin/adsonly/SupportAndroid.h"

#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/AdsSdk.h"
#include "platform/host/DesktopHost.h"
#include "platform/host/HostBridge.h"
#include "platform/url/HeadlessUrlOpener.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using AdsOnly = PellixSDKOnlyAdmob::PellixSDKOnlyAdmob;
using platform::ads::AdNetwork;
using platform::host::DesktopHost;
using platform::host::QuitAnswer;

// Init({false, true, true}) fills these in the order banners, inters, reward; a plain Init() uses
// all three.
struct Uses {
    bool banners = true;
    bool inters = true;
    bool reward = true;
};

class PellixSDKOnlyAdmobTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so the component already exists and gets its
    // ids before a test calls Init, which passes the app id to the SDK.
    PellixSDKOnlyAdmobTest() {
        m_ids.m_appIdentifier = "com.crystalroad.game";
        m_ids.SetAdmobAppID("ca-app-pub-1~1");
        m_ids.SetAdmobBannersID("banner-low", "banner-medium", "banner-high");
        m_ids.SetAdmobIntersID("inter-low", "inter-medium", "inter-high");
        m_ids.SetAdmobRewardID("reward-low");
        m_manager.m_developerName = "Maker Studio";
        m_manager.m_urlSite = "https://maker.example";
    }

    // Sets the flags first, since Init builds the pools from them. The callback passed to Init
    // collects the quit dialog's answers for the tests to compare.
    void Init(Uses _uses = {}) {
        m_manager.m_isUseBanners = _uses.banners;
        m_manager.m_isUseInters = _uses.inters;
        m_manager.m_isUseReward = _uses.reward;
        m_manager.Init([this](int _answer) { m_quitAnswers.push_back(_answer); });
    }
    std::vector<std::string> Opened() const {
        return platform::url::HeadlessUrlOpener::current()->opened();
    }
    bool Quit() { return m_world->application().quitRequested(); }

    // The order of these members matters: the object is created in the world, and both components
    // are added to the object. The references own nothing; the world must outlive their use.
    testing_support::TestWorld m_world;
    engine::GameObject& m_object = m_world->createObject("_PellixSDKOnlyAdmob");
    AdsOnly& m_manager = m_object.addComponent<AdsOnly>();
    PellixSDKOnlyAdmob::Android::AdmobIdAndroid& m_ids =
        m_object.addComponent<PellixSDKOnlyAdmob::Android::AdmobIdAndroid>();
    std::vector<int> m_quitAnswers;
};

TEST_F(PellixSDKOnlyAdmobTest, InitRegistersKeepsTheScreenOnAndStartsTheSdk) {
    // Adding the component is not enough to register the manager; that happens in Init.
    EXPECT_EQ(AdsOnly::getInstance(), nullptr);
    m_manager.m_forChildrenUnder13YearsOld = true;
    Init();
    EXPECT_EQ(AdsOnly::getInstance(), &m_manager);
    EXPECT_TRUE(AdsOnly::s_isCOPPA());
    EXPECT_EQ(m_world->screen().sleepTimeout(), engine::Screen::kNeverSleep);
    // The ids are taken from the component on the manager's own object.
    EXPECT_EQ(m_manager.mc_admobPlatform, &m_ids);
    EXPECT_TRUE(platform::ads::AdsSdk::initialized());
    EXPECT_EQ(platform::ads::AdsSdk::appId(), "ca-app-pub-1~1");
    EXPECT_TRUE(platform::ads::AdsSdk::iOSAppPauseOnBackground());
    EXPECT_NE(m_manager.mc_banners, nullptr);
    EXPECT_NE(m_manager.mc_inters, nullptr);
    EXPECT_NE(m_manager.mc_rewards, nullptr);
}

TEST_F(PellixSDKOnlyAdmobTest, TestModeInitialisesTheSdkWithThePublishedTestAppId) {
    // The constructor has already set a live app id, so finding the published one in the SDK shows
    // that Init replaced it before starting the SDK.
    m_manager.m_isTest = true;
    Init();
    EXPECT_EQ(platform::ads::AdsSdk::appId(), "ca-app-pub-3940256099942544~3347511713");
    EXPECT_EQ(m_ids.GetAdmobBannerID(1), "");
    EXPECT_EQ(m_ids.GetAdmobInterID(2), "");
}

TEST(PellixSDKOnlyAdmobPools, PoolsFollowTheFlags) {
    const std::vector<Uses> cases = {
        {false, true, true}, {true, false, true}, {false, false, true}, {true, true, false}};
    for (const Uses& uses : cases) {
        // A new world for each case, destroyed at the end of the pass, so that no manager or pool
        // is carried over into the next combination.
        testing_support::TestWorld world;
        auto& object = world->createObject("_PellixSDKOnlyAdmob");
        object.addComponent<PellixSDKOnlyAdmob::Android::AdmobIdAndroid>();
        auto& manager = object.addComponent<AdsOnly>();
        manager.m_isUseBanners = uses.banners;
        manager.m_isUseInters = uses.inters;
        manager.m_isUseReward = uses.reward;
        // No quit answer is asked for here, so the callback may be null.
        manager.Init(nullptr);
        // A pool must exist exactly when its flag is set: with {false, false, true} the first two
        // pointers are null and only the rewarded pool is made.
        EXPECT_EQ(manager.mc_banners != nullptr, uses.banners);
        EXPECT_EQ(manager.mc_inters != nullptr, uses.inters);
        EXPECT_EQ(manager.mc_rewards != nullptr, uses.reward);
    }
}

TEST_F(PellixSDKOnlyAdmobTest, WithoutBannersHeightIsZeroAndShowDoesNothing) {
    Init({false, true, true});
    // Gives the other pools time to load, so that an empty screen afterwards is due to the missing
    // banner pool and not to an early check.
    m_world.step(2);
    m_manager.BannerShow();
    m_manager.BannerHide();
    EXPECT_EQ(m_manager.GetBannerHeight(), 0.0f);
    EXPECT_TRUE(AdNetwork::visibleBanners().empty());
}

TEST_F(PellixSDKOnlyAdmobTest, BannerOperationsReachThePool) {
    Init();
    // The frames let a banner load and become the active one; before that there is no height to
    // compare.
    m_world.step(2);
    ASSERT_NE(m_manager.mc_banners->mc_bannerActive, nullptr);
    EXPECT_GT(m_manager.GetBannerHeight(), 0.0f);
    EXPECT_EQ(m_manager.GetBannerHeight(), m_manager.mc_banners->GetBannerHeight());
    // Hidden first, so that the following show has a visible effect to be measured by.
    m_manager.BannerHide();
    EXPECT_TRUE(AdNetwork::visibleBanners().empty());
    m_manager.BannerShow();
    EXPECT_EQ(AdNetwork::visibleBanners().size(), 1u);
}

TEST_F(PellixSDKOnlyAdmobTest, LinksOpenTheStoreAndTheSite) {
    Init();
    m_manager.RateApp();
    m_manager.OpenSite();
    m_manager.MoreGames();
    EXPECT_EQ(Opened(), (std::vector<std::string>{"market://details?id=com.crystalroad.game",
                                                  "https://maker.example/game/com.crystalroad.game",
                                                  "market://search?q=pub:Maker Studio"}));
}

TEST_F(PellixSDKOnlyAdmobTest, LinksNeedARegisteredManager) {
    // Init is left out on purpose. The ids, the site and the developer name are set, so the empty
    // list is due to the missing registration alone.
    m_manager.RateApp();
    m_manager.OpenSite();
    m_manager.MoreGames();
    EXPECT_TRUE(Opened().empty());
}

TEST_F(PellixSDKOnlyAdmobTest, QuitDialogAnswersReachInitsCallbackInALaterFrame) {
    Init();
    const std::vector<std::pair<QuitAnswer, int>> cases = {
        {QuitAnswer::Escape, -1}, {QuitAnswer::Continue, 0}, {QuitAnswer::Exit, 1}};
    std::vector<int> expected;
    for (const auto& [answer, number] : cases) {
        DesktopHost::headless()->setQuitAnswer(answer);
        m_manager.AppTryQuit();
        // Compared before the new number is added: AppTryQuit itself must not call back. After the
        // step for the second case, for example, the list is {-1, 0}.
        EXPECT_EQ(m_quitAnswers, expected);
        m_world.step();
        expected.push_back(number);
        EXPECT_EQ(m_quitAnswers, expected);
    }
    // Deciding to quit is the callback's business, not the dialog's.
    EXPECT_FALSE(Quit());
}

TEST_F(PellixSDKOnlyAdmobTest, QuitDialogGetsTheSystemLanguageCode) {
    Init();
    // A language without a code of its own, here "Klingon", gets 14.
    const std::vector<std::pair<std::string, int>> cases = {
        {"English", 0}, {"Russian", 1}, {"Klingon", 14}};
    for (const auto& [language, code] : cases) {
        // Changed after Init, so the language has to be read each time the dialog is asked for.
        m_world->application().setSystemLanguage(language);
        m_manager.AppTryQuit();
        EXPECT_EQ(DesktopHost::headless()->quitDialogs().back(), code) << language;
    }
}

TEST_F(PellixSDKOnlyAdmobTest, QuitDialogThatCannotBeAskedQuitsAtOnce) {
    Init();
    // A cast to a reference throws if the support object is of another type, which ends the test
    // instead of leaving a null pointer to use.
    auto& support = dynamic_cast<PellixSDKOnlyAdmob::Android::SupportAndroid&>(
        PellixSDKOnlyAdmob::Platforms::GetPlatformSupport());
    // An empty host object takes the place of the real one, so the call that shows the dialog has
    // to fail.
    support.mc_support = platform::host::HostObject();
    m_manager.AppTryQuit();
    // No step comes in between: the failure is logged once and the quit follows within the same
    // call.
    EXPECT_EQ(engine::Log::count(engine::LogLevel::Error), 1u);
    EXPECT_EQ(DesktopHost::quitObjectsMade(), 1);
    EXPECT_TRUE(Quit());
}

TEST_F(PellixSDKOnlyAdmobTest, AppQuitMakesTheHostQuitObjectThenQuits) {
    Init();
    m_manager.AppQuit();
    EXPECT_EQ(DesktopHost::quitObjectsMade(), 1);
    EXPECT_TRUE(Quit());
}

TEST_F(PellixSDKOnlyAdmobTest, AppQuitQuitsEvenWithoutTheHostQuitClass) {
    Init();
    // Registers the quit class again without a constructor, so the host cannot make the quit
    // object. The application must quit all the same.
    platform::host::HostBridge::registerClass(
        platform::host::HostClass(PellixSDKOnlyAdmob::Android::SupportAndroid::kQuitClass));
    m_manager.AppQuit();
    EXPECT_TRUE(Quit());
}

TEST_F(PellixSDKOnlyAdmobTest, ToastAndPopupsGoToTheSupportObject) {
    Init();
    std::vector<std::string> answers;
    // Joins both callback arguments into one text, so that a single comparison covers them.
    auto record = [&](const std::string& _params, int _butClick) {
        answers.push_back(_params + "/" + std::to_string(_butClick));
    };
    m_manager.ToastShow(3, "toast");
    m_manager.PopupsShow(record, "params", "title", "mess", "ok");
    // A pop-up's answer comes in a later frame, so each call gets its own step before the next
    // one.
    m_world.step();
    m_manager.PopupsShow(record, "params", "title", "mess", "ok", "no");
    m_world.step();
    m_manager.PopupsShow(record, "params", "title", "mess", "ok", "no", "later");
    m_world.step();
    EXPECT_EQ(DesktopHost::headless()->toasts().at(0).message, "toast");
    ASSERT_EQ(DesktopHost::headless()->popups().size(), 3u);
    // The third overload adds a button text, so its pop-up has three buttons.
    EXPECT_EQ(DesktopHost::headless()->popups()[2].buttons.size(), 3u);
    // The text in front of the slash is what came back as _params: the answers carry button 1 but
    // not the "params" given to the call.
    EXPECT_EQ(answers, (std::vector<std::string>{"/1", "/1", "/1"}));
}

TEST_F(PellixSDKOnlyAdmobTest, RewardShowWithoutRewardedVideoAnswersFalseAtOnce) {
    Init({true, true, false});
    std::vector<std::string> results;
    // The caller still gets its callback, without waiting for a frame, with false and with its own
    // key and value unchanged. A game that waits for the result is not left hanging.
    m_manager.RewardShow(
        false,
        [&](bool _isRewarded, const std::string& _key, const std::string& _value) {
            results.push_back((_isRewarded ? "true " : "false ") + _key + " " + _value);
        },
        "coins", "50");
    EXPECT_EQ(results, std::vector<std::string>{"false coins 50"});
    // False tells the caller that no pool took the callback. Removing it afterwards is allowed and
    // has nothing to do.
    EXPECT_FALSE(m_manager.AddLoadingStatus([](bool) {}));
    m_manager.RemoveLoadingStatus();
}

TEST_F(PellixSDKOnlyAdmobTest, LoadingStatusReachesTheRewardedPool) {
    Init();
    m_world.step(2);
    std::vector<bool> statuses;
    EXPECT_TRUE(m_manager.AddLoadingStatus([&](bool _isLoad) { statuses.push_back(_isLoad); }));
    m_manager.RemoveLoadingStatus();
    // The pool's delegate must be empty again, or it would keep a callback whose captured list may
    // be gone.
    EXPECT_FALSE(m_manager.mc_rewards->mDel_onLoadingStatus);
}

TEST_F(PellixSDKOnlyAdmobTest, ErrorsInAdOperationsAreCaught) {
    Init();
    m_world.step(2);
    for (auto call : {platform::ads::SdkCall::Show, platform::ads::SdkCall::Hide,
                      platform::ads::SdkCall::Load, platform::ads::SdkCall::CreateInterstitial}) {
        // Armed after the pools have started, and for ten calls of each kind, so that repeated
        // attempts inside one operation fail as well.
        AdNetwork::failNextCall(call, 10);
    }
    EXPECT_NO_THROW(m_manager.BannerShow());
    EXPECT_NO_THROW(m_manager.BannerHide());
    EXPECT_NO_THROW(m_manager.InterstitialShow());
    EXPECT_NO_THROW(m_manager.RewardShow(true, nullptr, "k", "v"));
    // Work put off to later frames runs into the same failures and must not throw out of the step
    // either.
    EXPECT_NO_THROW(m_world.step(2));
}

// A retry sequence's wait and what it does when the wait is over.
struct RetryCase {
    // Also the name under which the sequence is started and looked up.
    const char* name;
    // A function and not a finished sequence, because every seed needs a fresh one.
    std::function<engine::Sequence(AdsOnly&)> sequence;
    std::function<float()> draw; // the wait, drawn as the sequence draws it
    float least;
    float most;
    // The unit expected in the first load after the wait; null leaves that check out.
    const char* reloadedUnit;
};

TEST_F(PellixSDKOnlyAdmobTest, RetrySequencesWaitARandomTimeThenReload) {
    Init();
    m_world.step(2);
    // The whole-number range leaves out its upper end, so range(50, 80) gives 79 at most. The two
    // float ranges are checked with their upper end included.
    const std::vector<RetryCase> cases = {
        {"IEBannersLoad", [](AdsOnly& m) { return m.IEBannersLoad(); },
         [] { return engine::Random::range(10.0f, 21.0f); }, 10.0f, 21.0f, "banner-high"},
        {"IEIntersLoad", [](AdsOnly& m) { return m.IEIntersLoad(); },
         [] { return engine::Random::range(21.0f, 34.0f); }, 21.0f, 34.0f, nullptr},
        {"IERewardLoad", [](AdsOnly& m) { return m.IERewardLoad(); },
         [] { return static_cast<float>(engine::Random::range(50, 80)); }, 50.0f, 79.0f,
         "reward-low"},
    };
    for (const RetryCase& retry : cases) {
        SCOPED_TRACE(retry.name);
        for (uint64_t seed : {1u, 2u, 3u}) {
            // Seeding and drawing once tells the test how long the sequence will wait. Seeding
            // again with the same number below makes the sequence draw that same value, which
            // holds only while nothing else draws in between.
            engine::Random::seed(seed);
            const float wait = retry.draw();
            EXPECT_GE(wait, retry.least);
            EXPECT_LE(wait, retry.most);
            if (retry.name == std::string("IERewardLoad")) {
                EXPECT_EQ(wait, static_cast<float>(static_cast<int>(wait)));
            }

            engine::Random::seed(seed);
            const double start = engine::Clock::timeExact();
            // The number of loads so far is also the index of the next one, which is how the
            // reloaded unit is found further down.
            const size_t loads = AdNetwork::loads().size();
            m_manager.startSequence(retry.name, retry.sequence(m_manager));
            // Stops just short of the end and then passes it. With a wait of 15 seconds the first
            // stop is at 14.95, where the sequence must still run without a load, and the second
            // at about 15.05, where it must be over; the bound below allows 15.1.
            m_world.stepSeconds(wait - 0.05f);
            EXPECT_TRUE(m_manager.isSequenceRunning(retry.name));
            EXPECT_EQ(AdNetwork::loads().size(), loads);
            m_world.stepSeconds(0.1f);
            EXPECT_FALSE(m_manager.isSequenceRunning(retry.name));
            EXPECT_LE(engine::Clock::timeExact() - start, wait + 0.1);
            if (retry.reloadedUnit) {
                ASSERT_GT(AdNetwork::loads().size(), loads);
                EXPECT_EQ(AdNetwork::loads()[loads].adUnitId, retry.reloadedUnit);
            }
            // Lets the load just started finish before the next seed begins.
            m_world.step(2);
        }
    }
}

} // namespace
