// The rewarded-video pool: one answer per request, the show period and its bypass, the
// loading status and the timed retry.
#include "plugin/adsonly/PxRewards.h"
#include "plugin/adsonly/PxRewardView.h"
#include "tests/plugin/PxPoolTestSupport.h"

#include "platform/ads/FullScreenAd.h"

using namespace pool_test;
using PellixSDKOnlyAdmob::PxBanners;
using PellixSDKOnlyAdmob::PxRewards;
using platform::ads::SdkCall;
using Status = PxBanners::AdUnitLoadStatus;

namespace {

// The defaulted comparison lets EXPECT_EQ compare whole vectors of answers, so a missing, extra or
// reordered answer fails the test.
struct Answer {
    bool rewarded;
    std::string key;
    std::string value;
    friend bool operator==(const Answer&, const Answer&) = default;
};

// Adds to the pool fixture a shortcut to the rewards pool and a record of the answers the game
// would get.
class PxRewardsTest : public PoolTest {
protected:
    AdsOnly& StartRewards(float _period = 0.0f) {
        AdsOnly& manager = Start({.reward = true, .rewardPeriod = _period});
        // Borrowed from the manager, which keeps ownership. After Fresh the pointer is stale until
        // StartRewards sets it again.
        m_rewards = manager.mc_rewards.get();
        return manager;
    }
    // The callback holds a pointer to the fixture and appends on every call, so a double answer
    // shows up as a second entry.
    PellixPlugin::Support::OnRewardedNotifier Record() {
        return [this](bool _rewarded, const std::string& _key, const std::string& _value) {
            m_answers.push_back({_rewarded, _key, _value});
        };
    }
    void Request(AdsOnly& _manager, bool _ignorePeriod = false) {
        _manager.RewardShow(_ignorePeriod, Record(), "coins", "50");
    }
    // Needs StartRewards first, since m_rewards is null until then.
    Status UnitStatus() const { return m_rewards->m_rewardView->me_adUnitLoadStatus; }

    PxRewards* m_rewards = nullptr;
    std::vector<Answer> m_answers;
};

// Runs the same steps for a watched and an abandoned video, each in a fresh world, so the second
// round starts with no answers and no earlier manager.
TEST_F(PxRewardsTest, WatchedVideoAnswersTrueOnceAndClosedEarlyFalseOnce) {
    for (const bool watched : {true, false}) {
        Fresh();
        m_answers.clear();
        UnitPolicy policy;
        policy.watched = watched;
        AdNetwork::setUnitPolicy(kRewardId, policy);
        AdsOnly& manager = StartRewards();
        // One frame lets the first load finish; a request before that would be refused.
        Step();
        Request(manager);
        // Nothing is answered inside RewardShow when a video is shown; the answer follows the
        // close.
        EXPECT_TRUE(m_answers.empty());
        StepSeconds(5.0f);
        EXPECT_EQ(m_answers, (std::vector<Answer>{{watched, "coins", "50"}}));
        EXPECT_EQ(UnitStatus(), Status::ready); // loaded again after the close
    }
}

TEST_F(PxRewardsTest, PlayerClosingTheVideoEarlyGetsFalse) {
    UnitPolicy stays;
    // Without a closing time the video stays open until closeShownAd ends it, which lets the test
    // choose the moment and the unwatched result.
    stays.closeAfter = std::nullopt;
    AdNetwork::setDefaultPolicy(stays);
    AdsOnly& manager = StartRewards();
    Step();
    Request(manager);
    Step();
    ASSERT_NE(AdNetwork::shownAd(), nullptr);
    AdNetwork::closeShownAd(false);
    Step();
    EXPECT_EQ(m_answers, (std::vector<Answer>{{false, "coins", "50"}}));
}

TEST_F(PxRewardsTest, InsideThePeriodTheAnswerIsFalseUnlessThePeriodIsIgnored) {
    AdsOnly& manager = StartRewards(60.0f);
    Step();
    Request(manager);
    Step(2);
    ASSERT_EQ(m_answers.size(), 1u);
    const float periodEnd = PxRewards::m_lastShowTime;
    // m_lastShowTime holds the end of the period, not the time of the show: the video was shown
    // after one frame, at 1/60 s, and 60 s are added.
    EXPECT_FLOAT_EQ(periodEnd, 1.0f / 60.0f + 60.0f);

    // A refusal is answered within the call, so no step is needed before the check.
    Request(manager);
    EXPECT_EQ(m_answers.back(), (Answer{false, "coins", "50"}));
    EXPECT_EQ(m_answers.size(), 2u);
    EXPECT_EQ(AdNetwork::shownAd(), nullptr);

    Request(manager, true);
    EXPECT_NE(AdNetwork::shownAd(), nullptr);
    Step();
    EXPECT_EQ(m_answers.back(), (Answer{true, "coins", "50"}));
    // A show that ignores the period does not move its end either.
    EXPECT_EQ(PxRewards::m_lastShowTime, periodEnd);

    // Four frames have run by now, so the clock gets to about 60.07 s, just past the end at about
    // 60.02 s.
    StepSeconds(60.0f);
    Request(manager);
    EXPECT_NE(AdNetwork::shownAd(), nullptr);
    EXPECT_GT(PxRewards::m_lastShowTime, periodEnd);
}

TEST_F(PxRewardsTest, WithoutALoadedVideoTheAnswerIsFalseAndItLoadsAgain) {
    // Three seconds of latency keep the first load pending, as the request comes before any frame
    // has run.
    AdNetwork::setDefaultPolicy(Outcome(std::nullopt, 3.0f));
    AdsOnly& manager = StartRewards(60.0f);
    // Drops the load made by Start, so the next call sees only the one caused by the request.
    NewLoads();
    Request(manager);
    EXPECT_EQ(m_answers, (std::vector<Answer>{{false, "coins", "50"}}));
    EXPECT_EQ(NewLoads(), (std::vector<std::string>{kRewardId}));
    // Still the value from before any show: a refused request starts no waiting time.
    EXPECT_FLOAT_EQ(PxRewards::m_lastShowTime, -100.0f);
}

TEST_F(PxRewardsTest, LoadingStatusFollowsLoadsAndCloses) {
    AdsOnly& manager = StartRewards();
    std::vector<bool> statuses;
    // The return value is the present state: false while the video is still loading, true in the
    // second call after the step.
    EXPECT_FALSE(manager.AddLoadingStatus([&](bool _isLoad) { statuses.push_back(_isLoad); }));
    Step();
    EXPECT_EQ(statuses, (std::vector<bool>{true}));
    // Replaces the first callback. If both were kept, the close and the reload below would each be
    // recorded twice.
    EXPECT_TRUE(manager.AddLoadingStatus([&](bool _isLoad) { statuses.push_back(_isLoad); }));
    Request(manager);
    Step(2); // closed, then loaded again
    EXPECT_EQ(statuses, (std::vector<bool>{true, false, true}));
    manager.RemoveLoadingStatus();
    Request(manager);
    Step(2);
    EXPECT_EQ(statuses.size(), 3u);
}

TEST_F(PxRewardsTest, FailedLoadRetriesAfter50To79WholeSeconds) {
    AdNetwork::setUnitPolicy(kRewardId, Outcome(AdFailure::NoFill));
    AdsOnly& manager = StartRewards();
    std::vector<bool> statuses;
    manager.AddLoadingStatus([&](bool _isLoad) { statuses.push_back(_isLoad); });
    Step();
    // The failed load is reported to the callback as false, and the retry waits in a sequence of
    // the manager.
    EXPECT_EQ(statuses, (std::vector<bool>{false}));
    EXPECT_EQ(UnitStatus(), Status::failed);
    EXPECT_TRUE(manager.isSequenceRunning("IERewardLoad"));
    NewLoads();
    const double failedAt = engine::Clock::timeExact();
    // Changed before the retry runs, so that the retry succeeds and no further one follows.
    AdNetwork::setUnitPolicy(kRewardId, Outcome(std::nullopt));
    // Just over the longest wait of 79 s, so exactly one retry falls inside it.
    StepSeconds(80.0f);
    ASSERT_EQ(NewLoads(), (std::vector<std::string>{kRewardId}));
    const double retryAt = AdNetwork::loads().back().time - failedAt;
    EXPECT_GE(retryAt, 50.0);
    // One frame is allowed on top, since a sequence can only go on at a frame boundary.
    EXPECT_LE(retryAt, 79.0 + 1.0 / 60.0);
    EXPECT_EQ(UnitStatus(), Status::ready);
}

TEST_F(PxRewardsTest, FailingShowAnswersFalseOnceAndKeepsThePeriodOpen) {
    AdsOnly& manager = StartRewards(60.0f);
    Step();
    // The show call itself fails, so the answer comes inside RewardShow; the step after it proves
    // that no second one follows.
    AdNetwork::failNextCall(SdkCall::Show);
    Request(manager);
    EXPECT_EQ(m_answers, (std::vector<Answer>{{false, "coins", "50"}}));
    EXPECT_TRUE(engine::Log::contains("rewarded video show failed", engine::LogLevel::Error));
    Step();
    EXPECT_EQ(m_answers.size(), 1u);
    // This request does not ignore the 60 s period and still shows a video, which proves the
    // failed show did not start the period.
    Request(manager);
    EXPECT_NE(AdNetwork::shownAd(), nullptr);
}

TEST_F(PxRewardsTest, FailingLoadLeavesTheUnitFailedAndTheNextRequestLoads) {
    // The call itself fails, so the unit is failed before any frame has run, unlike a NoFill
    // result, which arrives with a step.
    AdNetwork::failNextCall(SdkCall::Load);
    AdsOnly& manager = StartRewards();
    EXPECT_EQ(UnitStatus(), Status::failed);
    // Answered with false, because nothing is loaded, but it also starts the load that the next
    // step completes.
    Request(manager);
    EXPECT_EQ(m_answers, (std::vector<Answer>{{false, "coins", "50"}}));
    Step();
    EXPECT_EQ(UnitStatus(), Status::ready);
}

} // namespace
