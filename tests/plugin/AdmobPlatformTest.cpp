/*
 * Checks which ad unit ids the Android and iOS components answer with. The fixture fills a
 * component with recognisable ids, Init then either keeps them or swaps in the test ids, and the
 * getters are mostly read through the common AdmobPlatform base. The setters have to run before
 * Init, so that a test can tell which of the two sets won.
 */
#include "plugin/adsonly/AdmobIdAndroid.h"
#include "plugin/adsonly/AdmobIdiOS.h"

#include "engine/core/GameObject.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using PellixSDKOnlyAdmob::AdmobPlatform;
using PellixSDKOnlyAdmob::Android::AdmobIdAndroid;
using PellixSDKOnlyAdmob::iOS::AdmobIdiOS;

class AdmobPlatformTest : public ::testing::Test {
protected:
    // The ids are given in the order low, medium, high, which the getters address as 0, 1 and 2.
    // The returned reference belongs to an object in m_world and is valid only as long as that
    // object is.
    template <class Ids> Ids& Configured() {
        auto& ids = m_world->createObject("_PellixSDKOnlyAdmob").addComponent<Ids>();
        ids.m_appIdentifier = "com.crystalroad.game";
        ids.SetAdmobAppID("ca-app-pub-1~1");
        ids.SetAdmobBannersID("b-low", "b-medium", "b-high");
        ids.SetAdmobIntersID("i-low", "i-medium", "i-high");
        ids.SetAdmobRewardID("r-low");
        return ids;
    }

    testing_support::TestWorld m_world;
};

TEST_F(AdmobPlatformTest, IndexPicksThePriceAndAnyOtherIndexTheLowest) {
    AdmobPlatform& ids = Configured<AdmobIdAndroid>().Init(false);
    // An index outside 0 to 2 is no error: 5 and -1 both fall back to the lowest price, so the
    // banner id is "b-low".
    const std::vector<std::pair<int, std::string>> cases = {{0, "low"}, {1, "medium"}, {2, "high"},
                                                            {3, "low"}, {5, "low"},    {-1, "low"}};
    for (const auto& [index, price] : cases) {
        EXPECT_EQ(ids.GetAdmobBannerID(index), "b-" + price) << index;
        EXPECT_EQ(ids.GetAdmobInterID(index), "i-" + price) << index;
    }
    EXPECT_EQ(ids.GetAdmobRewardID(), "r-low");
    // The counts give the number of prices, 3 for banners and interstitials and 1 for the reward,
    // although the getters accept other indexes too.
    EXPECT_EQ(ids.GetAdmobBannerCount(), 3);
    EXPECT_EQ(ids.GetAdmobInterCount(), 3);
    EXPECT_EQ(ids.GetAdmobRewardCount(), 1);
}

TEST_F(AdmobPlatformTest, LiveConfigurationKeepsTheDesignerIds) {
    AdmobIdAndroid& android = Configured<AdmobIdAndroid>();
    // Init answers with the component itself, not a copy, so calls can be chained on it.
    EXPECT_EQ(&android.Init(false), &android);
    EXPECT_EQ(android.GetAdmobAppID(), "ca-app-pub-1~1");
    EXPECT_EQ(android.GetAppIdentifier(), "com.crystalroad.game");
    EXPECT_EQ(android.GetAdmobBannerID(2), "b-high");
}

TEST_F(AdmobPlatformTest, AppIdIsUnexpectedUntilSet) {
    // Neither a setter nor Init has run on this component, so the getter answers with its marker
    // text.
    auto& ids = m_world->createObject("ids").addComponent<AdmobIdiOS>();
    EXPECT_EQ(ids.GetAdmobAppID(), "unexpected_platform");
}

struct TestIds {
    std::string app, banner, inter, reward;
};

// Expects the live ids from Configured to be gone after Init(true). Index 0 carries the test unit
// of its kind, and indexes 1 and 2 are checked apart because TestIds holds one unit per kind.
template <class Ids> void ExpectTestIds(AdmobPlatform& _ids, const TestIds& _expected) {
    EXPECT_EQ(_ids.GetAdmobAppID(), _expected.app);
    EXPECT_EQ(_ids.GetAdmobBannerID(0), _expected.banner);
    EXPECT_EQ(_ids.GetAdmobInterID(0), _expected.inter);
    EXPECT_EQ(_ids.GetAdmobRewardID(), _expected.reward);
    for (int index : {1, 2}) {
        EXPECT_EQ(_ids.GetAdmobBannerID(index), "");
        EXPECT_EQ(_ids.GetAdmobInterID(index), "");
    }
    // Test mode swaps the ad ids but leaves the app identifier as it was configured.
    EXPECT_EQ(_ids.GetAppIdentifier(), "com.crystalroad.game");
}

TEST_F(AdmobPlatformTest, TestModeUsesTheNetworksPublishedAndroidIds) {
    ExpectTestIds<AdmobIdAndroid>(
        Configured<AdmobIdAndroid>().Init(true),
        {"ca-app-pub-3940256099942544~3347511713", "ca-app-pub-3940256099942544/6300978111",
         "ca-app-pub-3940256099942544/1033173712", "ca-app-pub-3940256099942544/5224354917"});
}

TEST_F(AdmobPlatformTest, TestModeUsesTheNetworksPublishediOSIds) {
    ExpectTestIds<AdmobIdiOS>(
        Configured<AdmobIdiOS>().Init(true),
        {"ca-app-pub-3940256099942544~1458002511", "ca-app-pub-3940256099942544/2934735716",
         "ca-app-pub-3940256099942544/4411468910", "ca-app-pub-3940256099942544/1712485313"});
}

} // namespace
