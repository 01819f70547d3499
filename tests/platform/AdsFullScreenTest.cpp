// Interstitials and the rewarded video of the simulated SDK: show, the ad on screen,
// close by itself or by the player, clicks and rewards.
#include "platform/ads/InterstitialAd.h"
#include "tests/platform/AdsTestSupport.h"

#include <algorithm>

using namespace platform::ads;
using ads_test::AdsTest;

namespace {

// With no closing time the ad stays up until the test closes or destroys it, in place of closing
// by itself.
UnitPolicy staysOnScreen() {
    UnitPolicy policy;
    policy.closeAfter = std::nullopt;
    return policy;
}

TEST_F(AdsTest, InterstitialShowOpensAndClosesByItselfAndIsUsedUp) {
    InterstitialAd ad("i");
    log.listen(ad);
    ad.loadAd(AdRequest::Builder().build());
    world.step();
    ad.show();
    // The ad is used up by the call to show, before its opening event has been delivered.
    EXPECT_FALSE(ad.isLoaded());
    EXPECT_EQ(AdNetwork::shownAd(), &ad);
    world.step();
    EXPECT_EQ(log.events, (std::vector<std::string>{"loaded@1", "opening@2", "closed@2"}));
    // Under the default policy the ad opens and closes within a single frame.
    EXPECT_EQ(AdNetwork::shownAd(), nullptr);
    ad.show(); // used up: nothing happens
    world.step();
    EXPECT_EQ(log.events.size(), 3u);
    EXPECT_TRUE(engine::Log::contains("is not loaded and cannot show", engine::LogLevel::Warning));
}

TEST_F(AdsTest, ScriptedCloseDelayKeepsTheAdOnScreen) {
    UnitPolicy policy;
    policy.closeAfter = 1.0f;
    AdNetwork::setUnitPolicy("i", policy);
    InterstitialAd ad("i");
    log.listen(ad);
    ad.loadAd(AdRequest::Builder().build());
    // Loading takes frame 1, so the close delay is counted from a show made at 0.25 s.
    world.step(1, 0.25f);
    ad.show();
    // Three frames bring the ad to 0.75 s of its 1.0 s on screen; the fourth, frame 5, completes
    // the delay and closes it.
    world.stepSeconds(0.75f, 0.25f);
    EXPECT_EQ(AdNetwork::shownAd(), &ad);
    world.stepSeconds(0.25f, 0.25f);
    EXPECT_EQ(log.events, (std::vector<std::string>{"loaded@1", "opening@2", "closed@5"}));
    EXPECT_EQ(AdNetwork::shownAd(), nullptr);
}

TEST_F(AdsTest, PlayerClosesAndClicksTheAdOnScreen) {
    AdNetwork::setDefaultPolicy(staysOnScreen());
    InterstitialAd ad("i");
    log.listen(ad);
    ad.loadAd(AdRequest::Builder().build());
    world.step();
    ad.show();
    // Ten seconds without a close show that the ad does not end by itself.
    world.stepSeconds(10.0f);
    EXPECT_EQ(AdNetwork::shownAd(), &ad);
    EXPECT_TRUE(AdNetwork::clickShownAd());
    EXPECT_TRUE(AdNetwork::closeShownAd());
    // The screen is free as soon as the ad is closed, although the events for click and close
    // arrive only with the next frame.
    EXPECT_EQ(AdNetwork::shownAd(), nullptr);
    // A copy to count from. The frame number after the long wait is not spelled out here, so the
    // new events are compared by their prefix.
    const std::vector<std::string> before = log.events;
    world.step();
    // Exactly two new events; the assertion also keeps the index below within range.
    ASSERT_EQ(log.events.size(), before.size() + 2);
    EXPECT_EQ(log.events[log.events.size() - 2].substr(0, 5), "left@");
    EXPECT_EQ(log.events.back().substr(0, 7), "closed@");
    EXPECT_FALSE(AdNetwork::closeShownAd());
    EXPECT_FALSE(AdNetwork::clickShownAd());
}

TEST_F(AdsTest, ScriptedClickLeavesTheApplicationOnShow) {
    UnitPolicy policy;
    // The policy plays the click itself, so leaving the application is reported between opening
    // and closing without a call to clickShownAd.
    policy.click = true;
    AdNetwork::setUnitPolicy("i", policy);
    InterstitialAd ad("i");
    log.listen(ad);
    ad.loadAd(AdRequest::Builder().build());
    world.step();
    ad.show();
    world.step();
    EXPECT_EQ(log.events,
              (std::vector<std::string>{"loaded@1", "opening@2", "left@2", "closed@2"}));
}

TEST_F(AdsTest, DestroyedInterstitialLeavesTheScreenSilently) {
    AdNetwork::setDefaultPolicy(staysOnScreen());
    InterstitialAd ad("i");
    ad.loadAd(AdRequest::Builder().build());
    world.step();
    // Listening starts after the load, so the log could hold only events of show and destroy. Even
    // the opening event already caused by show is dropped.
    log.listen(ad);
    ad.show();
    ad.destroy();
    EXPECT_EQ(AdNetwork::shownAd(), nullptr);
    world.step();
    EXPECT_TRUE(log.events.empty());
}

TEST_F(AdsTest, RewardedVideoWatchedOrClosedEarly) {
    struct Case {
        bool early;
        std::vector<std::string> events;
    };
    // The reward is reported after the start and before the close, and is simply absent when the
    // video is closed early.
    for (const Case& c : {Case{false, {"opening", "started", "rewarded:coinsx1", "closed"}},
                          Case{true, {"opening", "started", "closed"}}}) {
        // Each case runs in a new process, so the SDK is initialised again and the policy set
        // after that.
        testing_support::TestWorld fresh;
        AdsSdk::initialize("app~1");
        UnitPolicy policy;
        policy.watched = !c.early;
        AdNetwork::setUnitPolicy("r", policy);
        RewardedVideoAd& video = RewardedVideoAd::instance();
        ads_test::EventLog events;
        // The unit is given with each load, because the video is one shared instance and not built
        // for a unit.
        video.loadAd(AdRequest::Builder().build(), "r");
        fresh.step();
        ASSERT_TRUE(video.isLoaded());
        // Connected after the load, so the lists in the cases have no loaded event.
        events.listenRewarded(video);
        video.show();
        fresh.step();
        std::vector<std::string> names;
        for (const std::string& e : events.events) {
            // Cuts off the frame number: "opening@2" becomes "opening".
            names.push_back(e.substr(0, e.find('@')));
        }
        EXPECT_EQ(names, c.events) << (c.early ? "closed early" : "watched");
        EXPECT_FALSE(video.isLoaded());
    }
}

TEST_F(AdsTest, PlayerDecidesWhetherTheVideoWasWatched) {
    AdNetwork::setDefaultPolicy(staysOnScreen());
    RewardedVideoAd& video = RewardedVideoAd::instance();
    // Connected once for both passes, so the handlers have to survive the close and the next load
    // of the same instance.
    log.listenRewarded(video);
    for (const bool watched : {true, false}) {
        log.events.clear();
        video.loadAd(AdRequest::Builder().build(), "r");
        world.step();
        video.show();
        world.step();
        EXPECT_EQ(AdNetwork::shownAd(), &video);
        // The argument stands for the player's choice: true brings the reward, false closes
        // without one.
        AdNetwork::closeShownAd(watched);
        world.step();
        const bool rewarded = std::any_of(log.events.begin(), log.events.end(),
                                          [](auto& e) { return e.starts_with("rewarded"); });
        EXPECT_EQ(rewarded, watched);
        // Whether or not a reward was given, closing is the last event.
        EXPECT_TRUE(log.events.back().starts_with("closed"));
    }
}

TEST_F(AdsTest, ANewProcessForgetsTheRewardedVideosHandlers) {
    // Gives the first process's video handlers, so that the counts of zero below mean they were
    // forgotten.
    log.listenRewarded(RewardedVideoAd::instance());
    testing_support::TestWorld fresh; // a new process, with a video of its own
    // Fetched again after the new world is made; a reference taken earlier would belong to the
    // previous process.
    const RewardedVideoAd& video = RewardedVideoAd::instance();
    EXPECT_EQ(video.onAdLoaded.handlerCount(), 0u);
    EXPECT_EQ(video.onAdRewarded.handlerCount(), 0u);
    EXPECT_FALSE(video.isLoaded());
}

} // namespace
