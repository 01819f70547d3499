/*
 * Gives a pool test one path: the constructor builds a world, the test sets policies on AdNetwork,
 * Start brings up the manager, Step or StepSeconds moves time, and the readers tell what happened.
 * Policies that should shape the first loads have to be set before Start, because Init already
 * loads. NewLoads keeps a cursor and returns only what was added, while Analytics goes through the
 * whole recorder on each call.
 */
#pragma once
// Fixture of the ad pool tests: the ad-network-only manager on its scene object with
// known ad unit ids, started with the chosen pools over the simulated network, and
// readers for what the pools did (loads, analytics, log).
#include "plugin/adsonly/AdmobIdAndroid.h"
#include "plugin/adsonly/PellixSDKOnlyAdmob.h"

#include "engine/base/Clock.h"
#include "engine/world/World.h"
#include "platform/ads/AdNetwork.h"
#include "platform/analytics/EventLogger.h"
#include "platform/analytics/EventRecorder.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pool_test {

using AdsOnly = PellixSDKOnlyAdmob::PellixSDKOnlyAdmob;
using platform::ads::AdFailure;
using platform::ads::AdNetwork;
using platform::ads::UnitPolicy;

inline const std::vector<std::string> kBannerIds{"banner-low", "banner-medium", "banner-high"};
inline const std::vector<std::string> kInterIds{"inter-low", "inter-medium", "inter-high"};
inline const std::string kRewardId = "reward-low";

// Everything is off by default, so a test names just what it needs. Designated initializers must
// follow the order of these members, so moving one can break callers such as {.reward = true,
// .rewardPeriod = _period}.
struct PoolConfig {
    bool banners = false;
    bool inters = false;
    bool reward = false;
    float interPeriod = 0.0f;
    float rewardPeriod = 0.0f;
    bool childDirected = false;
    bool test = false;
};

// Without a failure the load succeeds once the latency has passed. Fields not set here keep the
// defaults of UnitPolicy.
inline UnitPolicy Outcome(std::optional<AdFailure> _failure, float _latency = 0.0f) {
    UnitPolicy policy;
    policy.failure = _failure;
    policy.latency = _latency;
    return policy;
}

class PoolTest : public testing::Test {
protected:
    PoolTest() { Fresh(); }

    // A new process: fresh statics, world, analytics and load record.
    void Fresh() {
        // Destroys the old world before the next one is built; a plain assignment would construct
        // the new one while the old one still lives.
        m_world.reset();
        m_world = std::make_unique<testing_support::TestWorld>();
        m_analytics->clear();
        platform::analytics::EventLogger::setSink(m_analytics);
        // A cursor kept from an earlier run would make NewLoads skip the first loads of this one.
        m_loadsSeen = 0;
    }
    engine::World& World() { return m_world->world(); }
    void Step(int _frames = 1) { m_world->step(_frames); }
    void StepSeconds(float _seconds) { m_world->stepSeconds(_seconds); }

    AdsOnly& Start(const PoolConfig& _config) {
        engine::GameObject& object = World().createObject("_PellixSDKOnlyAdmob");
        auto& ids = object.addComponent<PellixSDKOnlyAdmob::Android::AdmobIdAndroid>();
        ids.SetAdmobAppID("ca-app-pub-1~1");
        ids.SetAdmobBannersID(kBannerIds[0], kBannerIds[1], kBannerIds[2]);
        ids.SetAdmobIntersID(kInterIds[0], kInterIds[1], kInterIds[2]);
        ids.SetAdmobRewardID(kRewardId);
        AdsOnly& manager = object.addComponent<AdsOnly>();
        // The switches and periods go in before Init, which acts on them when it starts the pools.
        manager.m_isTest = _config.test;
        manager.m_isUseBanners = _config.banners;
        manager.m_isUseInters = _config.inters;
        manager.m_isUseReward = _config.reward;
        manager.m_showInterPeriod = _config.interPeriod;
        manager.m_showRewardPeriod = _config.rewardPeriod;
        manager.m_forChildrenUnder13YearsOld = _config.childDirected;
        manager.Init(nullptr);
        return manager;
    }

    // Ad unit ids of the loads since the last call.
    std::vector<std::string> NewLoads() {
        std::vector<std::string> ids;
        const auto& loads = AdNetwork::loads();
        // With two loads already seen and three in the list, only index 2 is returned.
        for (size_t i = m_loadsSeen; i < loads.size(); ++i) {
            ids.push_back(loads[i].adUnitId);
        }
        // Moving the cursor to the end lets a test call this just to discard the loads so far.
        m_loadsSeen = loads.size();
        return ids;
    }

    // The values of the analytics events of that name, in order.
    std::vector<std::string> Analytics(const std::string& _name) const {
        std::vector<std::string> values;
        for (const auto& event : m_analytics->events()) {
            if (event.name == _name) {
                // Only the first parameter is read, so an event of the requested name must carry
                // at least one.
                const auto& value = event.parameters.front().value;
                // An integer comes back as text, 3 as "3"; a value that is neither text nor
                // int64_t would make std::get throw.
                values.push_back(std::holds_alternative<std::string>(value)
                                     ? std::get<std::string>(value)
                                     : std::to_string(std::get<int64_t>(value)));
            }
        }
        return values;
    }

    std::unique_ptr<testing_support::TestWorld> m_world;
    std::shared_ptr<platform::analytics::EventRecorder> m_analytics =
        std::make_shared<platform::analytics::EventRecorder>();
    size_t m_loadsSeen = 0;
};

} // namespace pool_test
