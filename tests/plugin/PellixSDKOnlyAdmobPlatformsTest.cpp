/*
 * Tests the static helpers that stand between the plug-in and the platform: the banner height, the
 * support object, the lookup of the ad ids and the store links. Some results depend on whether the
 * support object has been made already, so the order of calls inside a test matters.
 */
#include "plugin/adsonly/AdmobIdAndroid.h"
#include "plugin/adsonly/Platforms.h"
#include "plugin/adsonly/SupportAndroid.h"

#include "engine/app/Screen.h"
#include "engine/core/GameObject.h"
#include "platform/url/HeadlessUrlOpener.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using PellixSDKOnlyAdmob::Platforms;

class PlatformsTest : public ::testing::Test {
protected:
    testing_support::TestWorld m_world;
};

TEST_F(PlatformsTest, BannerHeightIs1090UntilTheSupportObjectExists) {
    m_world->screen().setSize(1280, 720);
    EXPECT_EQ(Platforms::GetBannerHeight(), 1090);
    // Called for its side effect of making the support object. Before it the height is the fixed
    // 1090 whatever the screen size; after it the answer is 720, the height passed to setSize.
    Platforms::GetPlatformSupport();
    EXPECT_EQ(Platforms::GetBannerHeight(), 720);
}

TEST_F(PlatformsTest, SupportObjectIsTheAndroidOneMadeOnce) {
    PellixSDKOnlyAdmob::IOnSupport& support = Platforms::GetPlatformSupport();
    EXPECT_NE(dynamic_cast<PellixSDKOnlyAdmob::Android::SupportAndroid*>(&support), nullptr);
    // The same address twice shows that the second call reuses the first object.
    EXPECT_EQ(&Platforms::GetPlatformSupport(), &support);
}

TEST_F(PlatformsTest, AdmobIdsComeFromTheObjectsAndroidComponent) {
    engine::GameObject& bare = m_world->createObject("bare");
    // An object without the Android id component yields null, which callers must be ready for.
    EXPECT_EQ(Platforms::GetPlatformAdmob(bare, true), nullptr);

    engine::GameObject& object = m_world->createObject("_PellixSDKOnlyAdmob");
    auto& ids = object.addComponent<PellixSDKOnlyAdmob::Android::AdmobIdAndroid>();
    // The flag true asks for test mode. No id was set on this component, so the app id read below
    // comes from the lookup having initialised it.
    EXPECT_EQ(Platforms::GetPlatformAdmob(object, true), &ids);
    EXPECT_EQ(ids.GetAdmobAppID(), "ca-app-pub-3940256099942544~3347511713");
}

TEST_F(PlatformsTest, StoreAndSiteLinks) {
    EXPECT_EQ(Platforms::RateApp("com.crystalroad.game"),
              "market://details?id=com.crystalroad.game");
    EXPECT_EQ(Platforms::OpenSite("https://maker.example", "com.crystalroad.game"),
              "https://maker.example/game/com.crystalroad.game");
    Platforms::MoreGames("Maker Studio");
    // The list holds one link: RateApp and OpenSite just return theirs, while MoreGames opens its
    // own.
    EXPECT_EQ(platform::url::HeadlessUrlOpener::current()->opened(),
              std::vector<std::string>{"market://search?q=pub:Maker Studio"});
}

} // namespace
