// How the simulated network delivers events: between frames, after the latency, never
// inside the call that caused them and never to destroyed ads.
#include "platform/ads/AdScheduler.h"
#include "platform/ads/AdSdkError.h"
#include "platform/ads/InterstitialAd.h"
#include "tests/platform/AdsTestSupport.h"

#include <memory>

using namespace platform::ads;
using ads_test::AdsTest;

namespace {

// Changes the latency alone; the other fields keep their defaults, so the load succeeds.
UnitPolicy withLatency(float latency) {
    UnitPolicy policy;
    policy.latency = latency;
    return policy;
}

TEST_F(AdsTest, LoadResultArrivesInTheNextFrameNotInsideTheCall) {
    InterstitialAd ad("unit");
    log.listen(ad);
    ad.loadAd(AdRequest::Builder().build());
    EXPECT_TRUE(log.events.empty());
    EXPECT_FALSE(ad.isLoaded());
    world.step();
    EXPECT_EQ(log.events, (std::vector<std::string>{"loaded@1"}));
    EXPECT_TRUE(ad.isLoaded());
}

TEST_F(AdsTest, EventsCausedByAHandlerWaitForTheNextFrame) {
    InterstitialAd first("first");
    InterstitialAd second("second");
    log.listen(second);
    // This handler runs during frame 1. The load it starts has no latency, but its result still
    // waits for frame 2 instead of joining the delivery in progress.
    first.onAdLoaded.connect([&] { second.loadAd(AdRequest::Builder().build()); });
    first.loadAd(AdRequest::Builder().build());
    world.step();
    EXPECT_TRUE(log.events.empty());
    world.step();
    EXPECT_EQ(log.events, (std::vector<std::string>{"loaded@2"}));
}

TEST_F(AdsTest, LatencyDelaysTheResultToTheFirstFrameReachingIt) {
    struct Case {
        float latency;
        int frame; // at 0.1 s per frame, loaded at t = 0
    };
    // A result arrives in the first frame whose time reaches the latency: 0.25 s is passed at 0.3
    // s, so in frame 3, while 0.1 s is met exactly in frame 1.
    for (const Case c : {Case{0.0f, 1}, Case{0.1f, 1}, Case{0.25f, 3}, Case{1.0f, 10}}) {
        AdNetwork::setDefaultPolicy(withLatency(c.latency));
        InterstitialAd ad("unit");
        // Zero doubles as the mark for not loaded yet, which works because at least one frame is
        // stepped before any result.
        int loadedAt = 0;
        ad.onAdLoaded.connect([&] { loadedAt = static_cast<int>(engine::Clock::frameCount()); });
        // The frame counter runs on through all cases, so each one is measured from its own start.
        const long start = engine::Clock::frameCount();
        ad.loadAd(AdRequest::Builder().build());
        // Twenty frames are enough for the longest case. If nothing arrives, loadedAt stays zero
        // and the comparison below fails instead of the loop hanging.
        while (loadedAt == 0 && engine::Clock::frameCount() < start + 20) {
            world.step(1, 0.1f);
        }
        EXPECT_EQ(loadedAt - start, c.frame) << "latency " << c.latency;
    }
}

TEST_F(AdsTest, FailuresCarryTheirExactMessageTexts) {
    struct Case {
        AdFailure failure;
        const char* message;
    };
    for (const Case c :
         {Case{AdFailure::NoFill, "No Fill"}, Case{AdFailure::NetworkError, "Network Error"},
          Case{AdFailure::InvalidRequest, "Invalid Request"},
          Case{AdFailure::InternalError, "Internal Error"}}) {
        UnitPolicy policy;
        policy.failure = c.failure;
        // The same unit name is used in every pass, so each policy replaces the one before and
        // must be set ahead of the load.
        AdNetwork::setUnitPolicy("unit", policy);
        BannerView banner("unit", BannerSize::Smart, AdPosition::Bottom);
        std::string message;
        banner.onAdFailedToLoad.connect([&](const std::string& m) { message = m; });
        banner.loadAd(AdRequest::Builder().build());
        world.step();
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(failureMessage(c.failure), c.message);
        EXPECT_FALSE(banner.loaded());
    }
}

TEST_F(AdsTest, EmptyAdUnitIdIsAnInvalidRequest) {
    InterstitialAd ad("");
    log.listen(ad);
    ad.loadAd(AdRequest::Builder().build());
    world.step();
    EXPECT_EQ(log.events, (std::vector<std::string>{"failed:Invalid Request@1"}));
}

// A plain TEST with its own world, so that the load comes before the call to initialize further
// down.
TEST(AdsSdkStart, LoadsBeforeInitialisationFailWithInternalError) {
    testing_support::TestWorld world;
    ads_test::EventLog log;
    InterstitialAd ad("unit");
    log.listen(ad);
    ad.loadAd(AdRequest::Builder().build());
    world.step();
    EXPECT_EQ(log.events, (std::vector<std::string>{"failed:Internal Error@1"}));
    // Set ahead of initialize and still in force after it, as the last check shows.
    AdsSdk::setiOSAppPauseOnBackground(true);
    AdsSdk::initialize("app~1");
    EXPECT_TRUE(AdsSdk::initialized());
    EXPECT_EQ(AdsSdk::appId(), "app~1");
    EXPECT_TRUE(AdsSdk::iOSAppPauseOnBackground());
}

TEST_F(AdsTest, DestroyedAdsGetNoEvents) {
    // Half a second of latency keeps all the results pending while the ads are destroyed.
    AdNetwork::setDefaultPolicy(withLatency(0.5f));
    // Held by unique_ptr so that the object itself can be deleted in the middle of the test,
    // unlike destroyedInter, which lives on after destroy.
    auto banner = std::make_unique<BannerView>("b", BannerSize::Smart, AdPosition::Bottom);
    InterstitialAd destroyedInter("i");
    InterstitialAd killer("k");
    auto victim = std::make_unique<InterstitialAd>("v");
    log.listen(*banner);
    log.listen(destroyedInter);
    log.listen(*victim);
    // Due in the same frame, the killer's event comes first and destroys the victim.
    killer.onAdLoaded.connect([&] { victim.reset(); });
    // Must be loaded before the victim: with equal latency the events come in the order of the
    // loads, and the victim has to be gone before its own turn.
    killer.loadAd(AdRequest::Builder().build());
    banner->loadAd(AdRequest::Builder().build());
    destroyedInter.loadAd(AdRequest::Builder().build());
    victim->loadAd(AdRequest::Builder().build());

    banner.reset();
    destroyedInter.destroy();
    // Loading an ad after destroy has to stay without effect too: no event and nothing left in the
    // queue.
    destroyedInter.loadAd(AdRequest::Builder().build());
    world.stepSeconds(1.0f);

    EXPECT_TRUE(log.events.empty());
    EXPECT_EQ(victim, nullptr);
    // The queue is empty, so results for destroyed ads do not linger in it.
    EXPECT_EQ(AdScheduler::pending(), 0u);
}

TEST_F(AdsTest, AnAdDestroyedByItsOwnHandlerStopsThatEmission) {
    auto ad = std::make_unique<InterstitialAd>("unit");
    int calls = 0;
    ad->onAdLoaded.connect([&] {
        // Counted before the reset, which deletes the ad together with the signal that is calling
        // this handler.
        ++calls;
        ad.reset();
    });
    ad->onAdLoaded.connect([&] { ++calls; });
    ad->loadAd(AdRequest::Builder().build());
    world.step();
    // One call, not two: the second handler belonged to the deleted ad and is skipped.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ad, nullptr);
}

TEST_F(AdsTest, AFailingHandlerIsLoggedAndTheOtherEventsStillArrive) {
    InterstitialAd thrower("t");
    InterstitialAd other("o");
    log.listen(other);
    // This ad is loaded first, so its exception is raised before the other ad's event is delivered
    // in the same frame.
    thrower.onAdLoaded.connect([] { throw std::runtime_error("boom"); });
    thrower.loadAd(AdRequest::Builder().build());
    other.loadAd(AdRequest::Builder().build());
    world.step();
    EXPECT_EQ(log.events, (std::vector<std::string>{"loaded@1"}));
    EXPECT_TRUE(engine::Log::contains("ads: event handler failed: boom", engine::LogLevel::Error));
}

TEST_F(AdsTest, ANewLoadReplacesOneStillPending) {
    // The first load would be due at 1.0 s. The second, made at 0.5 s, moves the result to 1.5 s.
    AdNetwork::setDefaultPolicy(withLatency(1.0f));
    InterstitialAd ad("unit");
    log.listen(ad);
    ad.loadAd(AdRequest::Builder().build());
    world.stepSeconds(0.5f);
    ad.loadAd(AdRequest::Builder().build());
    world.stepSeconds(0.75f);
    // At 1.25 s the first result would already have come, so silence here shows that it was
    // replaced.
    EXPECT_TRUE(log.events.empty());
    world.stepSeconds(0.5f);
    // At 1.75 s exactly one result has arrived, not one for each call.
    EXPECT_EQ(log.events.size(), 1u);
}

TEST_F(AdsTest, InjectedCallFailuresThrowTheGivenNumberOfTimes) {
    AdNetwork::failNextCall(SdkCall::Load, 2);
    InterstitialAd ad("unit");
    log.listen(ad);
    // The injected failure is thrown out of the call itself, without a failure event. After two
    // throws the third call works normally.
    EXPECT_THROW(ad.loadAd(AdRequest::Builder().build()), AdSdkError);
    EXPECT_THROW(ad.loadAd(AdRequest::Builder().build()), AdSdkError);
    EXPECT_NO_THROW(ad.loadAd(AdRequest::Builder().build()));
    world.step();
    EXPECT_EQ(log.events, (std::vector<std::string>{"loaded@1"}));

    // Without a count a single call fails, so the next banner can be created.
    AdNetwork::failNextCall(SdkCall::CreateBanner);
    EXPECT_THROW(BannerView("b", BannerSize::Smart, AdPosition::Bottom), AdSdkError);
    EXPECT_NO_THROW(BannerView("b", BannerSize::Smart, AdPosition::Bottom));
}

TEST_F(AdsTest, RequestsAreRecordedWithTheirChildDirectedTag) {
    InterstitialAd ad("unit");
    ad.loadAd(AdRequest::Builder().tagForChildDirectedTreatment(true).build());
    ad.loadAd(AdRequest::Builder().build());
    // Loads are recorded at the call, with no frame stepped. The assertion also guards the
    // indexing below.
    ASSERT_EQ(AdNetwork::loads().size(), 2u);
    EXPECT_EQ(AdNetwork::loads()[0].adUnitId, "unit");
    EXPECT_EQ(AdNetwork::loads()[0].request.childDirected(), std::optional<bool>(true));
    // A tag that was never set stays empty, which is different from one set to false.
    EXPECT_EQ(AdNetwork::loads()[1].request.childDirected(), std::nullopt);
}

} // namespace
