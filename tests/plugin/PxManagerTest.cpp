// The game-facing operations of the plug-in manager, which the ad-network-only manager
// serves, and the full platform start-up through the platform bridge.
#include "plugin/PxManager.h"

#include "engine/app/Application.h"
#include "engine/resources/Resources.h"
#include "platform/host/DesktopHost.h"
#include "platform/url/HeadlessUrlOpener.h"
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

// Holds one answer to a reward request. The defaulted comparison lets whole lists be checked at
// once, including the number of answers.
struct RewardAnswer {
    bool rewarded;
    std::string key;
    std::string value;
    friend bool operator==(const RewardAnswer&, const RewardAnswer&) = default;
};

// Runs the manager in a desktop test world, where links, dialogs and quitting are recorded by the
// host and can be read back.
class PxManagerTest : public ::testing::Test {
protected:
    // The templates are registered before the manager is first asked for. The pointer is taken
    // from the second call, and a failed assertion here keeps the test body from running with a
    // null manager.
    void SetUp() override {
        PluginTemplates::Register(m_world->resources());
        PellixManager::getInstance();
        m_manager = PellixManager::getInstance();
        ASSERT_NE(m_manager, nullptr);
    }

    // The callback adds one entry per answer and does not overwrite, so a duplicate answer would
    // be noticed. It holds this fixture's pointer and must not be called after the test ends.
    PellixPlugin::Support::OnRewardedNotifier recordReward() {
        return [this](bool rewarded, const std::string& key, const std::string& value) {
            m_rewards.push_back({rewarded, key, value});
        };
    }

    testing_support::TestWorld m_world;
    PellixManager* m_manager = nullptr;
    std::vector<RewardAnswer> m_rewards;
};

// The addresses are compared in call order. The last one keeps the spaces of the publisher name as
// they are, without escaping.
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

// No step runs before the check, so both answers must come from within the calls. Key and value
// return unchanged, even an empty key or a value with a space.
TEST_F(PxManagerTest, RewardWithoutRewardedVideoAnswersFalseAtOnce) {
    AdsOnly::getInstance()->m_isUseReward = false;

    m_manager->RewardShow(recordReward(), "coins", "50");
    m_manager->RewardShowIgnore(recordReward(), "", "x y");

    EXPECT_EQ(m_rewards, (std::vector<RewardAnswer>{{false, "coins", "50"}, {false, "", "x y"}}));
}

TEST_F(PxManagerTest, OnlyTheIgnoringShowPassesTheShowPeriod) {
    bool status = false;
    // While nothing is loaded the call returns false and keeps the callback, which reports true
    // once the video is there. After that, a new registration returns true directly.
    EXPECT_FALSE(m_manager->RewardAddLoadingStatus([&](bool loaded) { status = loaded; }));
    m_world.stepSeconds(5.0f);
    ASSERT_TRUE(status);
    EXPECT_TRUE(m_manager->RewardAddLoadingStatus([](bool) {}));
    m_manager->RewardRemoveLoadingStatus();
    // Puts the last show a million seconds into the clock, far ahead of the few seconds that have
    // passed. The elapsed time is then about 5 - 1000000, which no ordinary period accepts.
    PellixSDKOnlyAdmob::PxRewards::m_lastShowTime = 1.0e6f;

    m_manager->RewardShow(recordReward(), "inside", "period");
    EXPECT_EQ(m_rewards, (std::vector<RewardAnswer>{{false, "inside", "period"}}));
    // A refusal would have added a second "false" answer at once. The count staying at 1 shows
    // that this call got past the period and is waiting for the video to end.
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
    // Gives each pop-up three steps to deliver its answer before the next one opens, so the
    // answers arrive in order.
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

// The flag is switched off after start-up and the height drops to 0 on the next call, so the
// manager checks it on each request and does not keep an earlier height.
TEST_F(PxManagerTest, BannerHeightFollowsWhetherBannersAreUsed) {
    EXPECT_EQ(m_manager->BannerGetHeight(), AdsOnly::getInstance()->GetBannerHeight());
    AdsOnly::getInstance()->m_isUseBanners = false;
    EXPECT_EQ(m_manager->BannerGetHeight(), 0.0f);
}

TEST_F(PxManagerTest, AppQuitEndsTheApplication) {
    m_manager->AppQuit();
    EXPECT_TRUE(m_world->application().quitRequested());
    // Exactly one quit object shows that the request went through the host, and that it did so
    // once.
    EXPECT_EQ(platform::host::DesktopHost::quitObjectsMade(), 1);
}

// Uses a plain test without the fixture, whose SetUp would create the manager. The component is
// added to a loose object instead. Even RewardShow stays silent here, whereas a started manager
// without rewarded video answers false.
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
    // Calls made too early are ignored quietly; they must not be logged as errors.
    EXPECT_EQ(Log::count(LogLevel::Error), 0u);
}

} // namespace
