// The interstitial pool: price waterfall, the timed retry of the lowest price, show
// periods, misses and the reload after a close.
#include "plugin/adsonly/PxInters.h"
#include "plugin/adsonly/PxInterView.h"
#include "tests/plugin/PxPoolTestSupport.h"

#include "platform/ads/FullScreenAd.h"

using namespace pool_test;
using PellixSDKOnlyAdmob::PxBanners;
using PellixSDKOnlyAdmob::PxInters;
using PellixSDKOnlyAdmob::PxInterView;
using platform::ads::SdkCall;
using Status = PxBanners::AdUnitLoadStatus;

namespace {

// Runs the interstitial pool with unit indexes in price order, from 0 for low to 2 for high.
class PxIntersTest : public PoolTest {
protected:
    // The pool stays owned by the manager, and m_inters is a plain pointer kept for Unit(). A test
    // that calls Start directly has to set it before using Unit().
    AdsOnly& StartInters(float _period = 0.0f) {
        AdsOnly& manager = Start({.inters = true, .interPeriod = _period});
        m_inters = manager.mc_inters.get();
        return manager;
    }
    PxInterView& Unit(int _index) { return *m_inters->mm_intersView[_index]; }
    static void FailAll(AdFailure _failure) {
        for (const std::string& id : kInterIds) {
            AdNetwork::setUnitPolicy(id, Outcome(_failure));
        }
    }

    PxInters* m_inters = nullptr;
};

// High fails in the first step and medium fills in the second. Low is not requested at all, as the
// search ends at the first price that fills.
TEST_F(PxIntersTest, WaterfallLoadsTheHighestPriceThatFills) {
    AdNetwork::setUnitPolicy(kInterIds[2], Outcome(AdFailure::NetworkError));
    StartInters();
    EXPECT_EQ(Unit(2).me_adUnitLoadStatus, Status::loading);
    Step(2);
    EXPECT_EQ(NewLoads(), (std::vector<std::string>{"inter-high", "inter-medium"}));
    EXPECT_EQ(m_inters->mc_interActive, &Unit(1));
    EXPECT_EQ(Unit(1).me_adUnitLoadStatus, Status::ready);
    EXPECT_TRUE(Unit(1).IsReady());
    EXPECT_EQ(Unit(2).me_adUnitLoadStatus, Status::failed);
}

// Unlike the banners, this pool plans its retry after a plain missing fill too; no network error
// is needed.
TEST_F(PxIntersTest, LowestFailureRetriesTheHighestPriceAfter21To34Seconds) {
    FailAll(AdFailure::NoFill);
    AdsOnly& manager = StartInters();
    Step(3);
    ASSERT_EQ(NewLoads().size(), 3u);
    EXPECT_TRUE(manager.isSequenceRunning("IEIntersLoad"));
    const double failedAt = engine::Clock::timeExact();
    // 35 seconds pass the longest wait of 34. The first three loads are the failed pass, so index
    // 3 below is the retry, with one frame of tolerance on the upper limit.
    StepSeconds(35.0f);
    const std::vector<std::string> later = NewLoads();
    ASSERT_FALSE(later.empty());
    EXPECT_EQ(later.front(), "inter-high");
    const double retryAt = AdNetwork::loads()[3].time - failedAt;
    EXPECT_GE(retryAt, 21.0);
    EXPECT_LE(retryAt, 34.0 + 1.0 / 60.0);
}

TEST_F(PxIntersTest, ShowThenCloseReloadsTheHighestPrice) {
    AdsOnly& manager = StartInters();
    Step();
    // Drops the first load from the list, so the later check sees just the reload caused by the
    // close.
    NewLoads();
    manager.InterstitialShow();
    EXPECT_EQ(Analytics("InterShow"), (std::vector<std::string>{"true"}));
    ASSERT_NE(AdNetwork::shownAd(), nullptr);
    EXPECT_EQ(AdNetwork::shownAd()->adUnitId(), "inter-high");
    Step(); // opened and closed
    EXPECT_EQ(AdNetwork::shownAd(), nullptr);
    EXPECT_EQ(NewLoads(), (std::vector<std::string>{"inter-high"}));
    EXPECT_EQ(Unit(2).me_adUnitLoadStatus, Status::loading);
    Step();
    EXPECT_TRUE(Unit(2).IsReady());
}

TEST_F(PxIntersTest, ShowsWithinThePeriodDoNothing) {
    UnitPolicy stays;
    // Without a closing time the ad stays open until the test closes it, which keeps the moment of
    // the close under the test's control.
    stays.closeAfter = std::nullopt;
    AdNetwork::setDefaultPolicy(stays);
    AdsOnly& manager = StartInters(60.0f);
    Step();
    manager.InterstitialShow();
    AdNetwork::closeShownAd();
    Step(2); // closed, then loaded again
    // With an ad ready, the period is the only thing left that can hold back the next show.
    ASSERT_TRUE(Unit(2).IsReady());

    // Just over 30 seconds after the first show the 60 second period still blocks, and no "false"
    // event is sent. Another 30 seconds bring the total just past 60, so the show goes through.
    StepSeconds(30.0f);
    manager.InterstitialShow();
    EXPECT_EQ(Analytics("InterShow"), (std::vector<std::string>{"true"}));
    EXPECT_EQ(AdNetwork::shownAd(), nullptr);

    StepSeconds(30.0f);
    manager.InterstitialShow();
    EXPECT_EQ(Analytics("InterShow"), (std::vector<std::string>{"true", "true"}));
    EXPECT_NE(AdNetwork::shownAd(), nullptr);
}

// Even a period of 0 blocks a second show while the clock has not moved. It is not treated as a
// miss either, since that would have added a "false" event.
TEST_F(PxIntersTest, SecondShowInTheSameMomentDoesNothing) {
    AdsOnly& manager = StartInters(0.0f);
    Step();
    manager.InterstitialShow();
    manager.InterstitialShow();
    EXPECT_EQ(Analytics("InterShow"), (std::vector<std::string>{"true"}));
}

TEST_F(PxIntersTest, MissWithNothingReadyReloadsTheHighestPriceAtOnce) {
    FailAll(AdFailure::NoFill);
    AdsOnly& manager = StartInters();
    Step(3);
    ASSERT_TRUE(manager.isSequenceRunning("IEIntersLoad"));
    NewLoads();
    manager.InterstitialShow();
    EXPECT_EQ(Analytics("InterShow"), (std::vector<std::string>{"false"}));
    // The miss cancels the waiting retry and loads high within the same call. Left running, the
    // retry could start a further load on its own later.
    EXPECT_FALSE(manager.isSequenceRunning("IEIntersLoad"));
    EXPECT_EQ(NewLoads(), (std::vector<std::string>{"inter-high"}));
    EXPECT_EQ(AdNetwork::shownAd(), nullptr);
}

TEST_F(PxIntersTest, MissWhileTheHighestPriceIsLoadingLeavesThatLoadAlone) {
    // The load takes 2 seconds, so the show comes while high is still loading. It reports a miss
    // but must not request the same unit twice; the first request completes and becomes active.
    AdNetwork::setDefaultPolicy(Outcome(std::nullopt, 2.0f));
    AdsOnly& manager = StartInters();
    NewLoads();
    manager.InterstitialShow();
    EXPECT_EQ(Analytics("InterShow"), (std::vector<std::string>{"false"}));
    EXPECT_TRUE(NewLoads().empty());
    StepSeconds(2.0f);
    EXPECT_EQ(m_inters->mc_interActive, &Unit(2));
}

TEST_F(PxIntersTest, LeavingTheApplicationThroughTheInterstitialIsCounted) {
    UnitPolicy stays;
    // The ad has to remain open, or there would be nothing left to click.
    stays.closeAfter = std::nullopt;
    AdNetwork::setDefaultPolicy(stays);
    AdsOnly& manager = StartInters();
    Step();
    manager.InterstitialShow();
    AdNetwork::clickShownAd();
    Step();
    EXPECT_EQ(Analytics("InterClick"), (std::vector<std::string>{"1"}));
}

TEST_F(PxIntersTest, FailingLoadIsLoggedAndTheNextShowLoadsAgain) {
    AdNetwork::failNextCall(SdkCall::CreateInterstitial);
    // Rewarded video is turned on too, to show that the failed creation does not keep the next
    // pool from being made.
    AdsOnly& manager = Start({.inters = true, .reward = true});
    m_inters = manager.mc_inters.get();
    EXPECT_EQ(Unit(2).me_adUnitLoadStatus, Status::failed);
    EXPECT_TRUE(engine::Log::contains("interstitial load failed", engine::LogLevel::Error));
    ASSERT_NE(manager.mc_rewards, nullptr); // the chain of pools went on

    // The failed unit is tried again by the next show's miss.
    manager.InterstitialShow();
    EXPECT_EQ(Analytics("InterShow"), (std::vector<std::string>{"false"}));
    Step();
    EXPECT_TRUE(Unit(2).IsReady());
}

// A show that throws must not start the 60 second period. The second call follows with the clock
// unmoved and still shows the ad, which also proves that the ad was kept.
TEST_F(PxIntersTest, FailingShowReportsNothingAndTheNextShowWorks) {
    AdsOnly& manager = StartInters(60.0f);
    Step();
    AdNetwork::failNextCall(SdkCall::Show);
    EXPECT_NO_THROW(manager.InterstitialShow());
    EXPECT_TRUE(Analytics("InterShow").empty());
    EXPECT_EQ(AdNetwork::shownAd(), nullptr);
    manager.InterstitialShow();
    EXPECT_EQ(Analytics("InterShow"), (std::vector<std::string>{"true"}));
}

} // namespace
