// The ad unit data: its ids by getter and the store link forms of both platforms.
#include "plugin/platforms/AdUnitsAndroid.h"
#include "plugin/platforms/AdUnitsiOS.h"

#include "engine/app/Application.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using PellixPlugin::Main::AdUnitsAndroid;
using PellixPlugin::Main::AdUnitsiOS;
using PellixPlugin::Support::AdUnitData;

// Puts both platforms' data on one object. The members build on each other, so their order
// matters: the world first, then the object, then its components.
class AdUnitDataTest : public ::testing::Test {
protected:
    testing_support::TestWorld m_world;
    engine::GameObject& m_object = m_world->createObject("_PellixManager");
    AdUnitsAndroid& m_android = m_object.addComponent<AdUnitsAndroid>();
    AdUnitsiOS& m_ios = m_object.addComponent<AdUnitsiOS>();
};

TEST_F(AdUnitDataTest, EveryGetterReadsItsOwnField) {
    using Field = std::string AdUnitData::*;
    using Getter = std::string (AdUnitData::*)() const;
    // Pairs each field with its getter, so a new ad unit id needs one more line here to be
    // covered.
    const std::pair<Field, Getter> slots[] = {
        {&AdUnitData::m_admobBannerLow, &AdUnitData::GetAdmobBannerLow},
        {&AdUnitData::m_admobBannerMedium, &AdUnitData::GetAdmobBannerMedium},
        {&AdUnitData::m_admobBannerHigh, &AdUnitData::GetAdmobBannerHigh},
        {&AdUnitData::m_admobInterstitialLow, &AdUnitData::GetAdmobInterstitialLow},
        {&AdUnitData::m_admobInterstitialMedium, &AdUnitData::GetAdmobInterstitialMedium},
        {&AdUnitData::m_admobInterstitialHigh, &AdUnitData::GetAdmobInterstitialHigh},
        {&AdUnitData::m_admobRewardLow, &AdUnitData::GetAdmobRewardLow},
        {&AdUnitData::m_facebookBannerLow, &AdUnitData::GetFacebookBannerLow},
        {&AdUnitData::m_facebookBannerMedium, &AdUnitData::GetFacebookBannerMedium},
        {&AdUnitData::m_facebookBannerHigh, &AdUnitData::GetFacebookBannerHigh},
        {&AdUnitData::m_facebookInterstitialLow, &AdUnitData::GetFacebookInterstitialLow},
        {&AdUnitData::m_facebookInterstitialMedium, &AdUnitData::GetFacebookInterstitialMedium},
        {&AdUnitData::m_facebookInterstitialHigh, &AdUnitData::GetFacebookInterstitialHigh},
        {&AdUnitData::m_facebookRewardLow, &AdUnitData::GetFacebookRewardLow},
        {&AdUnitData::m_unityGameId, &AdUnitData::GetUnityGameId},
    };
    int n = 0;
    // Each field gets its own number, from "id-0" for the low AdMob banner to "id-14" for the
    // Unity game id. A getter bound to a neighbour would return that one's number: the low
    // banner's getter reading the medium field would give "id-1".
    for (const auto& [field, getter] : slots) {
        m_android.*field = "id-" + std::to_string(n++);
    }
    // Counting restarts so that the second pass expects the numbers the first one wrote.
    n = 0;
    for (const auto& [field, getter] : slots) {
        EXPECT_EQ((m_android.*getter)(), "id-" + std::to_string(n++));
    }
}

TEST_F(AdUnitDataTest, AndroidLinksUseThePackageIdentifier) {
    // The Android links follow the application's identifier; no field of the component has to be
    // filled.
    m_world->application().setIdentifier("com.crystalroad.game");
    EXPECT_EQ(m_android.GetStoreIdentifier(), "com.crystalroad.game");
    EXPECT_EQ(m_android.GetUrlRate(), "market://details?id=com.crystalroad.game");
    // The developer name goes into the link as it stands, spaces included.
    EXPECT_EQ(m_android.GetUrlMoreGames("Crystal Road Games"),
              "market://search?q=pub:Crystal Road Games");
    // The site address is taken as it is: no separator added or removed.
    EXPECT_EQ(m_android.GetUrlSite("https://site.example"),
              "https://site.example/game/com.crystalroad.game");
    EXPECT_EQ(m_android.GetUrlSite("https://site.example/"),
              "https://site.example//game/com.crystalroad.game");
    // An empty site address leaves only the path, without an error.
    EXPECT_EQ(m_android.GetUrlSite(""), "/game/com.crystalroad.game");
}

TEST_F(AdUnitDataTest, IOSLinksUseTheDesignersStoreIdentifier) {
    // Empty until the field is filled; the iOS data does not fall back to the application's
    // identifier.
    EXPECT_EQ(m_ios.GetStoreIdentifier(), "");
    m_ios.m_storeIdentifier = "1234567890";
    EXPECT_EQ(m_ios.GetStoreIdentifier(), "1234567890");
    EXPECT_EQ(m_ios.GetUrlRate(), "itms-apps://apps.apple.com/app/id1234567890");
    EXPECT_EQ(m_ios.GetUrlSite("https://site.example"), "https://site.example/ios/1234567890");
    // On iOS there is no such link: an empty, a usual and a one-letter name all give an empty
    // text.
    for (const char* developer : {"", "Crystal Road Games", "x"}) {
        EXPECT_EQ(m_ios.GetUrlMoreGames(developer), "");
    }
}

// The setter has no effect on either platform. To change the value, set m_storeIdentifier on iOS
// or the application's identifier on Android.
TEST_F(AdUnitDataTest, SettingTheStoreIdentifierChangesNothing) {
    m_ios.m_storeIdentifier = "1234567890";
    m_ios.SetStoreIdentifier("999");
    m_android.SetStoreIdentifier("999");
    EXPECT_EQ(m_ios.GetStoreIdentifier(), "1234567890");
    EXPECT_EQ(m_android.GetStoreIdentifier(), m_world->application().identifier());
}

} // namespace
