// The banner pool: price waterfall, fall-back, the banner on screen, retries after
// network errors, refresh failures, the banner height and the banner size.
#include "plugin/adsonly/PxBanners.h"
#include "plugin/adsonly/PxBannerView.h"
#include "plugin/adsonly/PxInters.h"
#include "tests/plugin/PxPoolTestSupport.h"

#include "engine/app/Screen.h"
#include "platform/ads/BannerView.h"

#include <algorithm>

using namespace pool_test;
using PellixSDKOnlyAdmob::PxBanners;
using PellixSDKOnlyAdmob::PxBannerView;
using platform::ads::BannerSize;
using platform::ads::SdkCall;
using Status = PxBanners::AdUnitLoadStatus;

namespace {

// Runs the banner pool against the simulated ad network. Unit indexes follow price: 0 is low, 1 is
// medium and 2 is high, the same order as kBannerIds, so a test can set a policy by id and then
// look at the unit with the same index.
class PxBannersTest : public PoolTest {
protected:
    // The high price is already requested by the time this returns, so network policies meant for
    // the first load have to be set before the call. The reference points into the manager, and
    // the configuration must turn banners on for mc_banners to exist.
    PxBanners& Banners(const PoolConfig& _config = {.banners = true}) {
        return *Start(_config).mc_banners;
    }
    static PxBannerView& Unit(PxBanners& _pool, int _index) {
        return *_pool.mm_bannersView[_index];
    }
    // A unit without a view counts as not visible, which covers views destroyed for a retry. A
    // banner that was replaced stays loaded but is not shown, so both flags are needed to tell it
    // from the one on screen.
    static bool Visible(PxBanners& _pool, int _index) {
        const platform::ads::BannerView* view = Unit(_pool, _index).m_bannerView.get();
        return view && view->loaded() && view->shown();
    }
    // An empty optional makes that unit load successfully; a value makes it fail with that reason.
    // The arguments run from low to high, matching indexes 0 to 2, although the pool tries them in
    // the opposite direction.
    static void SetFailures(std::optional<AdFailure> _low, std::optional<AdFailure> _medium,
                            std::optional<AdFailure> _high) {
        AdNetwork::setUnitPolicy(kBannerIds[0], Outcome(_low));
        AdNetwork::setUnitPolicy(kBannerIds[1], Outcome(_medium));
        AdNetwork::setUnitPolicy(kBannerIds[2], Outcome(_high));
    }
};

TEST_F(PxBannersTest, HighLoadsFirstAndStaysOnScreenOverLowerPrices) {
    PxBanners& pool = Banners();
    EXPECT_EQ(NewLoads(), (std::vector<std::string>{"banner-high"}));
    EXPECT_EQ(Unit(pool, 2).me_adUnitLoadStatus, Status::loading);
    Step();
    EXPECT_EQ(pool.mc_bannerActive, &Unit(pool, 2));
    EXPECT_TRUE(Visible(pool, 2));
    EXPECT_TRUE(engine::Log::contains(">__Banner: Loaded - index = 2", engine::LogLevel::Warning));

    // Loads both lower prices by hand while the high one is on screen. They reach ready but must
    // not take its place, so a late cheaper banner cannot push out a dearer one.
    pool.BannerViewInit(1);
    pool.BannerViewInit(0);
    Step();
    EXPECT_EQ(pool.mc_bannerActive, &Unit(pool, 2));
    EXPECT_EQ(Unit(pool, 1).me_adUnitLoadStatus, Status::ready);
    EXPECT_FALSE(Visible(pool, 1));
    EXPECT_FALSE(Visible(pool, 0));
}

TEST_F(PxBannersTest, FailureFallsBackOnePriceAtATime) {
    SetFailures(std::nullopt, AdFailure::InternalError, AdFailure::NoFill);
    PxBanners& pool = Banners();
    // One step settles one load: high fails in the first and medium is requested, medium fails in
    // the second and low is requested, and low fills in the third.
    Step(3);
    EXPECT_EQ(NewLoads(), (std::vector<std::string>{"banner-high", "banner-medium", "banner-low"}));
    EXPECT_EQ(pool.mc_bannerActive, &Unit(pool, 0));
    EXPECT_TRUE(Visible(pool, 0));
    EXPECT_EQ(Unit(pool, 2).me_failedCode, PxBanners::BannerFailedCode::_NO_FILL);
    EXPECT_EQ(Unit(pool, 1).me_failedCode, PxBanners::BannerFailedCode::_INTERNAL_ERROR);
    EXPECT_EQ(Unit(pool, 0).me_failedCode, PxBanners::BannerFailedCode::_NONE);
    EXPECT_TRUE(engine::Log::contains(">__Banner: FailedToLoad - index = 2 : EMesage =No Fill",
                                      engine::LogLevel::Warning));
}

TEST_F(PxBannersTest, HigherPriceReplacesTheBannerOnScreenWhichIsHiddenNotDestroyed) {
    SetFailures(std::nullopt, std::nullopt, AdFailure::NoFill);
    PxBanners& pool = Banners();
    Step(2);
    ASSERT_EQ(pool.mc_bannerActive, &Unit(pool, 1));

    // High is allowed to fill only after medium is on screen. BannerViewInit() without an index
    // then asks for the high price again, which starts the takeover checked below.
    AdNetwork::setUnitPolicy(kBannerIds[2], Outcome(std::nullopt));
    pool.BannerViewInit();
    Step();
    EXPECT_EQ(pool.mc_bannerActive, &Unit(pool, 2));
    EXPECT_TRUE(Visible(pool, 2));
    // The replaced view must still exist, loaded but hidden. The assertion stops the test here if
    // it is null, since the next two lines dereference it.
    ASSERT_NE(Unit(pool, 1).m_bannerView, nullptr);
    EXPECT_FALSE(Unit(pool, 1).m_bannerView->shown());
    EXPECT_TRUE(Unit(pool, 1).m_bannerView->loaded());
}

// A retry is planned when at least one of the three units failed with a network error, whichever
// price it was. Failures such as no fill or an invalid request leave the pool idle, because
// nothing is scheduled for them.
TEST_F(PxBannersTest, FullFailureRetriesOnlyAfterANetworkError) {
    using F = AdFailure;
    struct Case {
        std::optional<F> low, medium, high;
        std::vector<int> destroyed; // units whose view is destroyed for the retry
    };
    for (const Case& c : {
             // The first two cases expect no retry. In the last one low and high had network
             // errors and medium an invalid request, so units 0 and 2 lose their views while unit
             // 1 keeps its own.
             Case{F::NoFill, F::NoFill, F::NoFill, {}},
             Case{F::InternalError, F::InvalidRequest, F::NoFill, {}},
             Case{F::NoFill, F::NoFill, F::NetworkError, {2}},
             Case{F::NetworkError, F::NoFill, F::NoFill, {0}},
             Case{F::NetworkError, F::InvalidRequest, F::NetworkError, {0, 2}},
         }) {
        // Starting afresh empties the load history, which lets the fixed index 3 further down mean
        // the first load after this case's own three.
        Fresh();
        SetFailures(c.low, c.medium, c.high);
        AdsOnly& manager = Start({.banners = true});
        PxBanners& pool = *manager.mc_banners;
        Step(3);
        const bool retry = !c.destroyed.empty();
        EXPECT_EQ(pool.mc_bannerActive, nullptr);
        // The coroutine's presence is checked before the long wait, so a retry that was wrongly
        // planned shows up even if it would not have loaded anything yet.
        EXPECT_EQ(manager.isSequenceRunning("IEBannersLoad"), retry);
        for (int i = 0; i < PxBanners::kBannerCount; ++i) {
            const bool destroyed =
                std::find(c.destroyed.begin(), c.destroyed.end(), i) != c.destroyed.end();
            EXPECT_EQ(Unit(pool, i).m_bannerView == nullptr, destroyed) << "unit " << i;
        }
        ASSERT_EQ(NewLoads().size(), 3u);

        // The retry waits 10 to 21 seconds, then loads the highest price again.
        const double failedAt = engine::Clock::timeExact();
        // 25 seconds outlast the longest wait of 21. The retry goes through the failing prices
        // again, so several loads may be recorded by then, and only the first is compared.
        StepSeconds(25.0f);
        const std::vector<std::string> later = NewLoads();
        if (!retry) {
            EXPECT_TRUE(later.empty());
            continue;
        }
        ASSERT_FALSE(later.empty());
        EXPECT_EQ(later.front(), "banner-high");
        // Loads 0 to 2 are the first pass through high, medium and low, so index 3 is the retry.
        // For example, a failure at 0.05 s and a load at 15.05 s give a wait of 15 seconds.
        const double retryAt = AdNetwork::loads()[3].time - failedAt;
        EXPECT_GE(retryAt, 10.0);
        // The wait can only be noticed on a frame, so a load may come up to one frame of 1/60 s
        // after the 21 second limit.
        EXPECT_LE(retryAt, 21.0 + 1.0 / 60.0);
    }
}

TEST_F(PxBannersTest, RetryEndsWithTheHighPriceOnScreenWhenTheNetworkIsBack) {
    SetFailures(AdFailure::NetworkError, AdFailure::NetworkError, AdFailure::NetworkError);
    PxBanners& pool = Banners();
    Step(3);
    // The policies change while the retry is still waiting, as its shortest delay is 10 seconds.
    // 22 seconds then cover the longest delay of 21 and leave a second for the load to finish.
    SetFailures(std::nullopt, std::nullopt, std::nullopt);
    StepSeconds(22.0f);
    EXPECT_EQ(pool.mc_bannerActive, &Unit(pool, 2));
    EXPECT_TRUE(Visible(pool, 2));
}

// A failure on refresh is handled unlike a failure of the first load. Medium failing at first
// would lead on to low, and a network error in a full failure would plan a retry; here the banner
// is just hidden and its view kept.
TEST_F(PxBannersTest, ActiveBannerFailingOnRefreshIsHiddenAndNothingElseLoads) {
    UnitPolicy refreshing = Outcome(std::nullopt);
    refreshing.refresh = 30.0f;
    refreshing.refreshFailure = AdFailure::NetworkError;
    // High has no fill, so medium becomes the active banner, and it is medium whose refresh fails
    // after 30 seconds.
    AdNetwork::setUnitPolicy(kBannerIds[2], Outcome(AdFailure::NoFill));
    AdNetwork::setUnitPolicy(kBannerIds[1], refreshing);
    AdsOnly& manager = Start({.banners = true});
    PxBanners& pool = *manager.mc_banners;
    Step(2);
    ASSERT_EQ(pool.mc_bannerActive, &Unit(pool, 1));
    // Drops the two start-up loads from the list, so that the empty check at the end covers just
    // what happens after the refresh failure.
    NewLoads();

    StepSeconds(30.0f);
    EXPECT_EQ(pool.mc_bannerActive, nullptr);
    ASSERT_NE(Unit(pool, 1).m_bannerView, nullptr);
    EXPECT_FALSE(Unit(pool, 1).m_bannerView->shown());
    EXPECT_EQ(Unit(pool, 1).me_adUnitLoadStatus, Status::failed);
    EXPECT_FALSE(manager.isSequenceRunning("IEBannersLoad"));
    EXPECT_TRUE(NewLoads().empty());
}

TEST_F(PxBannersTest, RefreshOfTheActiveBannerKeepsIt) {
    UnitPolicy refreshing = Outcome(std::nullopt);
    refreshing.refresh = 5.0f;
    AdNetwork::setUnitPolicy(kBannerIds[2], refreshing);
    PxBanners& pool = Banners();
    StepSeconds(12.0f);
    EXPECT_EQ(pool.mc_bannerActive, &Unit(pool, 2));
    EXPECT_TRUE(Visible(pool, 2));
    // Each successful load or refresh writes one warning, and 12 seconds hold the first load and
    // two refreshes. The count covers every warning in the log, so a new warning elsewhere in the
    // pool would break this check.
    EXPECT_EQ(engine::Log::count(engine::LogLevel::Warning), 3u); // loaded at 0, 5 and 10 s
}

TEST_F(PxBannersTest, HeightIsTwiceTheBannersShareOfTheScreenOnLoadAndOnFailure) {
    std::vector<float> heights;
    // The delegate is static and is set before the start, so that it catches the notice from the
    // very first load result.
    PxBanners::mDel_onBannerHeight = [&](float _height) { heights.push_back(_height); };
    AdNetwork::setUnitPolicy(kBannerIds[2], Outcome(AdFailure::NoFill));
    AdsOnly& manager = Start({.banners = true});
    Step(2);
    // A smart banner on 1280 px at density 2 is 100 px high.
    const float expected = 100.0f / 1280.0f * 2.0f;
    // The first entry comes from high failing and the second from medium loading. Both are 100 /
    // 1280 * 2 = 0.15625.
    EXPECT_EQ(heights, (std::vector<float>{expected, expected}));
    EXPECT_FLOAT_EQ(manager.GetBannerHeight(), expected);
}

// The standard size needs both a landscape orientation and a height of at most 400. The cases sit
// on the limit: 400 is still standard and 401 is smart, while portrait at 400 stays smart.
TEST_F(PxBannersTest, StandardSizeOnlyInNarrowLandscape) {
    using O = engine::ScreenOrientation;
    struct Case {
        O orientation;
        float height; // the desktop host reports the screen height
        BannerSize size;
    };
    for (const Case c :
         {Case{O::LandscapeLeft, 400, BannerSize::Standard},
          Case{O::LandscapeRight, 300, BannerSize::Standard},
          Case{O::LandscapeLeft, 401, BannerSize::Smart}, Case{O::Portrait, 400, BannerSize::Smart},
          Case{O::PortraitUpsideDown, 400, BannerSize::Smart}}) {
        Fresh();
        // The pool picks its size while it starts, so the screen has to be set up before Banners()
        // is called. The first view already carries that size without a step.
        World().screen().setSize(720, c.height);
        World().screen().setOrientation(c.orientation);
        PxBanners& pool = Banners();
        EXPECT_EQ(pool.m_adSize, c.size) << "height " << c.height;
        EXPECT_EQ(Unit(pool, 2).m_bannerView->size(), c.size);
        EXPECT_EQ(pool.m_adPosition, platform::ads::AdPosition::Bottom);
    }
}

TEST_F(PxBannersTest, ManagerHidesAndShowsTheBannerOnScreen) {
    AdsOnly& manager = Start({.banners = true});
    PxBanners& pool = *manager.mc_banners;
    Step();
    // Hiding and showing take effect within the call, as no step runs in between. The banner must
    // also remain loaded while hidden, or Visible would still be false after the show.
    manager.BannerHide();
    EXPECT_FALSE(Visible(pool, 2));
    manager.BannerShow();
    EXPECT_TRUE(Visible(pool, 2));
}

TEST_F(PxBannersTest, LeavingTheApplicationThroughTheBannerIsCounted) {
    Banners();
    Step();
    // The assertion makes sure there was a banner to click. The click's events arrive during the
    // next step, and they include an opened and a closed notice for unit 2.
    ASSERT_TRUE(AdNetwork::clickBanner());
    Step();
    EXPECT_EQ(Analytics("BannerClick"), (std::vector<std::string>{"1"}));
    EXPECT_TRUE(engine::Log::contains(">__Banner: Show - index = 2", engine::LogLevel::Warning));
    EXPECT_TRUE(engine::Log::contains(">__Banner: Closed - index = 2", engine::LogLevel::Warning));
}

TEST_F(PxBannersTest, RequestsCarryTheChildDirectedFlag) {
    // Both values are tried, so a flag fixed either way would fail one of the rounds. One load is
    // present because just the high price is requested before any step runs.
    for (const bool childDirected : {true, false}) {
        Fresh();
        Banners({.banners = true, .childDirected = childDirected});
        ASSERT_EQ(AdNetwork::loads().size(), 1u);
        EXPECT_EQ(AdNetwork::loads()[0].request.childDirected(), childDirected);
    }
}

TEST_F(PxBannersTest, TestModeFallsThroughTheEmptyIdsToTheTestBanner) {
    PxBanners& pool = Banners({.banners = true, .test = true});
    // Three steps take the pool from high through medium to low. High ends with an invalid
    // request, which moves the pool on in the same way as a missing fill.
    Step(3);
    EXPECT_EQ(pool.mc_bannerActive, &Unit(pool, 0));
    EXPECT_EQ(Unit(pool, 2).me_failedCode, PxBanners::BannerFailedCode::_INVALID_REQUEST);
    EXPECT_EQ(Unit(pool, 0).m_bannerView->adUnitId(), "ca-app-pub-3940256099942544/6300978111");
}

TEST_F(PxBannersTest, FailingSdkCallsAreLoggedAndThePoolsCarryOn) {
    // The failure hits one call only and is set before the start, because high is created during
    // it. Medium's creation is then unaffected. Interstitials are switched on as well to prove
    // that the error does not stop the next pool from being made.
    AdNetwork::failNextCall(SdkCall::CreateBanner);
    AdsOnly& manager = Start({.banners = true, .inters = true});
    PxBanners& pool = *manager.mc_banners;
    EXPECT_EQ(Unit(pool, 2).me_adUnitLoadStatus, Status::failed);
    EXPECT_TRUE(engine::Log::contains("banner load failed", engine::LogLevel::Error));
    ASSERT_NE(manager.mc_inters, nullptr); // the chain of pools went on

    // The next price loads instead; a hide failing while the higher price takes over is
    // dropped.
    Step();
    ASSERT_EQ(pool.mc_bannerActive, &Unit(pool, 1));
    // Set right before high takes over, so the failing call is the hide of medium. The error is
    // logged, and high must still become active and visible.
    AdNetwork::failNextCall(SdkCall::Hide);
    pool.BannerViewInit(2);
    Step();
    EXPECT_EQ(pool.mc_bannerActive, &Unit(pool, 2));
    EXPECT_TRUE(Visible(pool, 2));
    EXPECT_TRUE(engine::Log::contains("banner hide failed", engine::LogLevel::Error));

    // An SDK error while showing must not reach the game, which calls BannerShow without expecting
    // an exception.
    AdNetwork::failNextCall(SdkCall::Show);
    EXPECT_NO_THROW(manager.BannerShow());
}

} // namespace
