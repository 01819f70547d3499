#pragma once
// Fixture of the ad SDK tests: a fresh world with an initialised SDK, and a recorder
// of the events an ad object reports, in order, with the frame they arrived in.
#include "engine/base/Clock.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/AdsSdk.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/FullScreenAd.h"
#include "platform/ads/RewardedVideoAd.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ads_test {

struct EventLog {
    std::vector<std::string> events;

    void add(const std::string& event) {
        events.push_back(event + "@" + std::to_string(engine::Clock::frameCount()));
    }
    template <class Ad> void listen(Ad& ad) {
        ad.onAdLoaded.connect([this] { add("loaded"); });
        ad.onAdFailedToLoad.connect([this](const std::string& m) { add("failed:" + m); });
        ad.onAdOpening.connect([this] { add("opening"); });
        ad.onAdClosed.connect([this] { add("closed"); });
        ad.onAdLeavingApplication.connect([this] { add("left"); });
    }
    void listenRewarded(platform::ads::RewardedVideoAd& ad) {
        listen(ad);
        ad.onAdStarted.connect([this] { add("started"); });
        ad.onAdRewarded.connect([this](const platform::ads::Reward& r) {
            add("rewarded:" + r.type + "x" + std::to_string(static_cast<int>(r.amount)));
        });
    }
};

class AdsTest : public testing::Test {
protected:
    AdsTest() { platform::ads::AdsSdk::initialize("ca-app-pub-0000000000000000~0000000000"); }

    testing_support::TestWorld world;
    EventLog log;
};

} // namespace ads_test
