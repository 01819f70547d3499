// The text form of the simulated network's policy.
#include "platform/ads/AdPolicy.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using namespace platform::ads;

namespace {

TEST(AdsPolicy, OutcomeWords) {
    struct Case {
        const char* text;
        std::optional<AdFailure> failure;
    };
    for (const Case& c :
         {Case{"fill", std::nullopt}, Case{"nofill", AdFailure::NoFill},
          Case{"network", AdFailure::NetworkError}, Case{"error", AdFailure::NetworkError},
          Case{"invalid", AdFailure::InvalidRequest}, Case{"internal", AdFailure::InternalError}}) {
        EXPECT_EQ(parsePolicy(c.text).defaultPolicy().failure, c.failure) << c.text;
    }
}

TEST(AdsPolicy, OptionsAndUnits) {
    const AdPolicy policy = parsePolicy(
        " unitA = nofill : latency=0.5 , default=fill:refresh=30:onrefresh=error:close=never,"
        "unitB=fill:close=2.5:early:click");
    const UnitPolicy& a = policy.forUnit("unitA");
    EXPECT_EQ(a.failure, AdFailure::NoFill);
    EXPECT_FLOAT_EQ(a.latency, 0.5f);
    EXPECT_FLOAT_EQ(a.refresh, 0.0f);

    const UnitPolicy& other = policy.forUnit("ca-app-pub-1/2");
    EXPECT_EQ(other.failure, std::nullopt);
    EXPECT_FLOAT_EQ(other.refresh, 30.0f);
    EXPECT_EQ(other.refreshFailure, AdFailure::NetworkError);
    EXPECT_EQ(other.closeAfter, std::nullopt);

    const UnitPolicy& b = policy.forUnit("unitB");
    EXPECT_EQ(b.closeAfter, std::optional<float>(2.5f));
    EXPECT_FALSE(b.watched);
    EXPECT_TRUE(b.click);
}

TEST(AdsPolicy, DefaultsOfARuleWithoutOptions) {
    const UnitPolicy p = parsePolicy("fill").defaultPolicy();
    EXPECT_FLOAT_EQ(p.latency, 0.0f);
    EXPECT_EQ(p.closeAfter, std::optional<float>(0.0f));
    EXPECT_TRUE(p.watched);
    EXPECT_FALSE(p.click);
}

TEST(AdsPolicy, BadTextIsRejectedWithTheReason) {
    struct Case {
        const char* text;
        const char* reason;
    };
    for (const Case& c : {
             Case{"", "empty"},
             Case{"   ", "empty"},
             Case{"maybe", "unknown outcome \"maybe\""},
             Case{"fill,", "has no outcome"},
             Case{"=nofill", "names no ad unit"},
             Case{"u=", "has no outcome"},
             Case{"fill:latency=", "is not a number"},
             Case{"fill:latency=-1", "is not a number"},
             Case{"fill:latency=1s", "is not a number"},
             Case{"fill:latency=nan", "is not a number"},
             Case{"fill:refresh=inf", "is not a number"},
             Case{"fill:onrefresh=sometimes", "unknown outcome"},
             Case{"fill:speed=3", "unknown option \"speed=3\""},
             Case{"fill:early=1", "unknown option"},
             Case{"fill:latency", "unknown option"},
         }) {
        try {
            parsePolicy(c.text);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const std::invalid_argument& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find(c.reason), std::string::npos) << what;
            EXPECT_NE(what.find("ad policy \"" + std::string(c.text) + "\""), std::string::npos)
                << what;
        }
    }
}

} // namespace
