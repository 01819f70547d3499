// The game-facing operations of the plug-in manager, which the ad-network-only manager
// serves, and the full platform start-up through the platform bridge.
#include "plugin/PxManager.h"

#include "engine/app/Application.h"
#include "engine/resources/Resources.h"
#include "platform/host/DesktopHost.h"
#include "platform/url/HeadlessUrlOpener.h"
#include "plugin/IPxStartup.h"
#include "plugin/PellixManager.h"
#include "plugin/PluginTemplates.h"
#include "plugin/adsonly/PellixSDKOnlyAdmob.h"
#include "plugin/adsonly/PxRewards.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using engine::Log;
using engine::LogLevel;
using AdsOnly = PellixSDKOnlyAdmob::PellixSDKOnlyAdmob;

struct RewardAnswer {
    bool rewarded;
    std::string key;
    std::string value;
    friend bool operator==(const RewardAnswer&, const RewardAnswer&) = default;
};

class PxManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        PluginTemplates::Register(m_world->resources());
        PellixManager::getInstance();
        m_manager = PellixManager::getInstance();
        ASSERT_NE(m_manager, nullptr);
    }

    PellixPlugin::Support::OnRewardedNotifier recordReward() {
        return [this](bool rewarded, const std::string& key, const std::string& value) {
            m_rewards.push_back({rewarded, key, value});
        };
    }

    testing_support::TestWorld m_world;
    PellixManager* m_manager = nullptr;
    std::vector<RewardAnswer> m_rewards;
};

TEST_F(PxManagerTest, StoreAndSiteLinksOpenTheirAddresses) {
    m_manager->RateApp();
    m_manager->OpenSite();
    m_manager->MoreGames();

    ASSERT_NE(platform::url::HeadlessUrlOpener::current(), nullptr);
    EXPECT_EQ(platform::url::HeadlessUrlOpener::current()->opened(),
              (std::vector<std::string>{"market://details?id=com.crystalroad.game",
                                        "https://crystalroad.example/game/com.crystalroad.game",
                                        "market://search?q=pub:Crystal Road Games"}));
}

TEST_F(PxManagerTest, RewardWithoutRewardedVideoAnswersFalseAtOnce) {
    AdsOnly::getInstance()->m_isUseReward = false;

    m_manager->RewardShow(recordReward(), "coins", "50");
    m_manager->RewardShowIgnore(recordReward(), "", "x y");

    EXPECT_EQ(m_rewards, (std::vector<RewardAnswer>{{false, "coins", "50"}, {false, "", "x y"}}));
}

TEST_F(PxManagerTest, OnlyTheIgnoringShowPassesTheShowPeriod) {
    bool status = false;
    EXPECT_FALSE(m_manager->RewardAddLoadingStatus([&](bool loaded) { status = loaded; }));
    m_world.stepSeconds(5.0f);
    ASSERT_TRUE(status);
    EXPECT_TRUE(m_manager->RewardAddLoadingStatus([](bool) {}));
    m_manager->RewardRemoveLoadingStatus();
    PellixSDKOnlyAdmob::PxRewards::m_lastShowTime = 1.0e6f;

    m_manager->RewardShow(recordReward(), "inside", "period");
    EXPECT_EQ(m_rewards, (std::vector<RewardAnswer>{{false, "inside", "period"}}));
    m_manager->RewardShowIgnore(recordReward(), "ignore", "period");
    EXPECT_EQ(m_rewards.size(), 1u);
}

TEST_F(PxManagerTest, ToastAndPopupsReachTheHostDialogs) {
    std::vector<std::pair<std::string, int>> answers;
    auto record = [&](const std::string& params, int button) {
        answers.emplace_back(params, button);
    };

    m_manager->ToastShow(2, "hello");
    m_manager->PopupsShow(record, "p1", "t1", "m1", "yes");
    m_world.step(3);
    m_manager->PopupsShow(record, "p2", "t2", "m2", "yes", "no");
    m_world.step(3);
    m_manager->PopupsShow(record, "p3", "t3", "m3", "yes", "no", "later");
    m_world.step(3);

    const platform::host::HeadlessDialogPresenter* dialogs =
        platform::host::DesktopHost::headless();
    ASSERT_NE(dialogs, nullptr);
    ASSERT_EQ(dialogs->toasts().size(), 1u);
    EXPECT_EQ(dialogs->toasts()[0].showTime, 2);
    EXPECT_EQ(dialogs->toasts()[0].message, "hello");
    ASSERT_EQ(dialogs->popups().size(), 3u);
    EXPECT_EQ(dialogs->popups()[0].title, "t1");
    EXPECT_EQ(dialogs->popups()[1].message, "m2");
    EXPECT_EQ(dialogs->popups()[2].buttons, (std::vector<std::string>{"yes", "no", "later"}));
    // On this path the pop-up's answer carries no caller text.
    const int button = platform::host::HeadlessDialogPresenter::kDefaultPopupButton;
    EXPECT_EQ(answers,
              (std::vector<std::pair<std::string, int>>{{"", button}, {"", button}, {"", button}}));
}

TEST_F(PxManagerTest, BannerHeightFollowsWhetherBannersAreUsed) {
    EXPECT_EQ(m_manager->BannerGetHeight(), AdsOnly::getInstance()->GetBannerHeight());
    AdsOnly::getInstance()->m_isUseBanners = false;
    EXPECT_EQ(m_manager->BannerGetHeight(), 0.0f);
}

TEST_F(PxManagerTest, AppQuitEndsTheApplication) {
    m_manager->AppQuit();
    EXPECT_TRUE(m_world->application().quitRequested());
    EXPECT_EQ(platform::host::DesktopHost::quitObjectsMade(), 1);
}

TEST(PxManagerBeforeCreationTest, OperationsDoNotApplyAndDoNothing) {
    testing_support::TestWorld world;
    engine::GameObject& object = world->createObject("loose");
    auto& manager = object.addComponent<PellixPlugin::Support::PxManager>();
    bool answered = false;

    manager.BannerShow();
    manager.BannerHide();
    manager.InterstitialShow();
    manager.RewardShow([&](bool, const std::string&, const std::string&) { answered = true; }, "k",
                       "v");
    manager.RateApp();
    manager.AppTryQuit();
    manager.AppQuit();

    EXPECT_EQ(manager.BannerGetHeight(), 0.0f);
    EXPECT_FALSE(manager.RewardAddLoadingStatus([](bool) {}));
    EXPECT_FALSE(answered);
    EXPECT_FALSE(world->application().quitRequested());
    EXPECT_EQ(Log::count(LogLevel::Error), 0u);
}

// Records the bridge calls of the full platform start-up.
class RecordingStartup : public PellixPlugin::Platforms::IPxStartup {
public:
    bool InitPlatform(PellixPlugin::Platforms::OnGetInstance _onGetInstance,
                      PellixPlugin::Platforms::OnAppTryQuit _onAppTryQuit,
                      const std::string& _pellixAdsAccountId, const std::string& _pellixAdsToken,
                      const std::string& _packageName, bool _isCOPPA, bool _isTest) override {
        m_onGetInstance = std::move(_onGetInstance);
        m_onAppTryQuit = std::move(_onAppTryQuit);
        m_calls.push_back("InitPlatform " + _pellixAdsAccountId + " " + _pellixAdsToken + " " +
                          _packageName + " " + flags({_isCOPPA, _isTest}));
        return m_accept;
    }
    void SetNotifier(engine::Transform& _objTransformParent, bool _isBannerNotifier,
                     bool _isInterstitialNotifier, bool _isRewardNotifier) override {
        m_calls.push_back("SetNotifier " + _objTransformParent.gameObject().name() + " " +
                          flags({_isBannerNotifier, _isInterstitialNotifier, _isRewardNotifier}));
    }
    void ScenarioInit() override { m_calls.push_back("ScenarioInit"); }
    void SetNetworksParams(bool _isAdmob, bool _isFacebook, bool _isUnityAds,
                           bool _isCrossPromotion, bool _isExchange,
                           bool _isPellixAdvertising) override {
        m_calls.push_back("SetNetworksParams " +
                          flags({_isAdmob, _isFacebook, _isUnityAds, _isCrossPromotion, _isExchange,
                                 _isPellixAdvertising}));
    }
    void SetAdUnitData(const std::string& _admobAppId, const std::string& _facebookAppId,
                       engine::GameObject& _objPellixAdsManager) override {
        m_calls.push_back("SetAdUnitData " + _admobAppId + " " + _facebookAppId + " " +
                          _objPellixAdsManager.name());
    }
    void CreateBannerXml(bool _startAwake, int _gravity, bool _isBackground,
                         engine::Color _color) override {
        m_calls.push_back("CreateBannerXml " + flags({_startAwake, _isBackground}) + " " +
                          std::to_string(_gravity) + " " + std::to_string(_color.g));
    }
    void Start() override { m_calls.push_back("Start"); }

    static std::string flags(std::initializer_list<bool> values) {
        std::string text;
        for (bool v : values) {
            text += v ? '1' : '0';
        }
        return text;
    }

    bool m_accept = true;
    std::vector<std::string> m_calls;
    PellixPlugin::Platforms::OnGetInstance m_onGetInstance;
    PellixPlugin::Platforms::OnAppTryQuit m_onAppTryQuit;
};

class PxManagerStartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_manager = &m_world->createObject("_PellixManager")
                         .addComponent<PellixPlugin::Support::PxManager>();
        m_manager->m_isTesting = true;
        m_manager->m_pellixAdsAccountId = "acct-7781";
        m_manager->m_pellixAdsToken = "tok-s3cr3t";
        m_manager->m_admobAppId = "admob-app";
        m_manager->m_facebookAppId = "fb-app";
        m_manager->m_isAdmob = true;
        m_manager->m_isCrossPromotion = true;
        m_manager->m_isPellixAdvertising = true;
        m_manager->m_bannerIsBackgraund = true;
        m_manager->m_bannerBackgraungColor = {1.0f, 0.5f, 0.0f, 1.0f};
        m_manager->m_bannerGravity = PellixPlugin::Support::PxManager::BannerGravity::TopRight;
        m_manager->m_isRewardNotifier = true;
    }

    bool logMentionsSecrets() const {
        return Log::contains("tok-s3cr3t") || Log::contains("acct-7781");
    }

    testing_support::TestWorld m_world;
    PellixPlugin::Support::PxManager* m_manager = nullptr;
    RecordingStartup m_startup;
};

TEST_F(PxManagerStartupTest, WithoutBridgeInitReportsTheFailure) {
    m_manager->Init([](int) {});
    EXPECT_TRUE(Log::contains("InitPlatform = ERROR", LogLevel::Error));
    EXPECT_FALSE(logMentionsSecrets());
}

TEST_F(PxManagerStartupTest, RefusedInitReportsTheFailureAndGoesNoFurther) {
    PellixPlugin::Platforms::IPxStartup::setInstance(&m_startup);
    m_startup.m_accept = false;

    m_manager->Init([](int) {});

    EXPECT_TRUE(Log::contains("InitPlatform = ERROR", LogLevel::Error));
    EXPECT_EQ(m_startup.m_calls.size(), 1u);
    EXPECT_FALSE(logMentionsSecrets());
}

TEST_F(PxManagerStartupTest, ReadyHostGetsTheConfigurationInOrder) {
    PellixPlugin::Platforms::IPxStartup::setInstance(&m_startup);
    int quitAnswer = 0;

    m_manager->Init([&](int answer) { quitAnswer = answer; });
    ASSERT_TRUE(m_startup.m_onGetInstance);
    m_startup.m_onGetInstance();
    m_startup.m_onAppTryQuit(7);

    EXPECT_EQ(m_startup.m_calls, (std::vector<std::string>{
                                     "InitPlatform acct-7781 tok-s3cr3t com.crystalroad.game 01",
                                     "SetNotifier _PellixManager 001",
                                     "ScenarioInit",
                                     "SetNetworksParams 100101",
                                     "SetAdUnitData admob-app fb-app _PellixManager",
                                     "CreateBannerXml 01 3 0.500000",
                                     "Start",
                                 }));
    EXPECT_EQ(quitAnswer, 7);
    EXPECT_EQ(Log::count(LogLevel::Error), 0u);
    EXPECT_FALSE(logMentionsSecrets());
}

TEST_F(PxManagerStartupTest, AFreshProcessHasNoBridge) {
    PellixPlugin::Platforms::IPxStartup::setInstance(&m_startup);
    testing_support::TestWorld fresh;
    EXPECT_EQ(PellixPlugin::Platforms::IPxStartup::getInstance(), nullptr);
}

} // namespace
