// Banner views of the simulated SDK: sizes, visibility, refresh and clicks.
#include "engine/app/Screen.h"
#include "tests/platform/AdsTestSupport.h"

using namespace platform::ads;
using ads_test::AdsTest;

namespace {

// Height in dp is pixels divided by density. A smart banner is 32 dp high up to 400 dp, 50 up to
// 720 and 90 above; a standard one is 50 throughout. The result is multiplied by the density
// again: 1280 px at density 2 is 640 dp, so 50 dp or 100 px.
TEST(AdsBannerLayout, HeightsFollowTheScreenHeightInDp) {
    struct Case {
        BannerSize size;
        float screenHeight;
        float density;
        float height;
    };
    for (const Case c : {
             // The pairs 400 and 401, 720 and 721 sit on both sides of each limit, which belongs
             // to the lower step.
             Case{BannerSize::Smart, 400, 1, 32},
             Case{BannerSize::Smart, 401, 1, 50},
             Case{BannerSize::Smart, 720, 1, 50},
             Case{BannerSize::Smart, 721, 1, 90},
             Case{BannerSize::Smart, 1280, 2, 100}, // 640 dp
             Case{BannerSize::Smart, 720, 2, 64},   // 360 dp, a landscape phone
             Case{BannerSize::Standard, 1280, 2, 100},
             Case{BannerSize::Standard, 2000, 1, 50},
         }) {
        EXPECT_FLOAT_EQ(bannerHeightPixels(c.size, c.screenHeight, c.density), c.height)
            << c.screenHeight << " px at density " << c.density;
    }
    EXPECT_FLOAT_EQ(bannerWidthPixels(BannerSize::Smart, 720, 2), 720);
    // A standard banner is 320 dp wide, so 640 px at density 2, whereas a smart one spans the
    // whole screen.
    EXPECT_FLOAT_EQ(bannerWidthPixels(BannerSize::Standard, 720, 2), 640);
}

TEST_F(AdsTest, BannerMeasuresItselfOnTheCurrentScreen) {
    BannerView banner("b", BannerSize::Smart, AdPosition::Bottom);
    EXPECT_FLOAT_EQ(banner.heightInPixels(), 100); // 1280 px at the default density 2
    world->screen().setSize(1280, 720);
    // No new banner is made: the size is worked out on each call. Now 720 px at density 2 is 360
    // dp, giving 32 dp or 64 px.
    EXPECT_FLOAT_EQ(banner.heightInPixels(), 64);
    AdNetwork::setScreenDensity(1);
    // The same 720 px now count as 720 dp, the upper end of the 50 dp step.
    EXPECT_FLOAT_EQ(banner.heightInPixels(), 50);
    EXPECT_FLOAT_EQ(banner.widthInPixels(), 1280);
}

TEST_F(AdsTest, BannerIsVisibleOnlyWhileLoadedAndShown) {
    BannerView banner("b", BannerSize::Standard, AdPosition::Top);
    banner.loadAd(AdRequest::Builder().build());
    world.step();
    EXPECT_TRUE(banner.loaded());
    // Loading alone does not put the banner on screen; show is needed as well.
    EXPECT_TRUE(AdNetwork::visibleBanners().empty());
    banner.show();
    EXPECT_EQ(AdNetwork::visibleBanners(), (std::vector<const BannerView*>{&banner}));
    banner.hide();
    EXPECT_TRUE(AdNetwork::visibleBanners().empty());
    // Shown again first, so that the empty list below is the work of destroy and not of the
    // earlier hide.
    banner.show();
    banner.destroy();
    EXPECT_TRUE(AdNetwork::visibleBanners().empty());
    EXPECT_TRUE(banner.destroyed());
}

TEST_F(AdsTest, BannerRefreshReportsAgainEveryPeriod) {
    UnitPolicy policy;
    policy.refresh = 2.0f;
    AdNetwork::setUnitPolicy("b", policy);
    BannerView banner("b", BannerSize::Smart, AdPosition::Bottom);
    log.listen(banner);
    banner.loadAd(AdRequest::Builder().build());
    world.stepSeconds(4.5f, 0.5f); // frames at 0.5 s: 1, 5 (2 s), 9 (4 s)
    EXPECT_EQ(log.events, (std::vector<std::string>{"loaded@1", "loaded@5", "loaded@9"}));
}

TEST_F(AdsTest, BannerRefreshCanFailAndKeepsRefreshing) {
    UnitPolicy policy;
    policy.refresh = 1.0f;
    // Applies to refreshes only; the first load still succeeds because the policy's failure field
    // is left unset.
    policy.refreshFailure = AdFailure::NoFill;
    AdNetwork::setUnitPolicy("b", policy);
    BannerView banner("b", BannerSize::Smart, AdPosition::Bottom);
    log.listen(banner);
    banner.loadAd(AdRequest::Builder().build());
    // Five frames of 0.5 s: the load arrives at 0.5 s, and the refreshes at 1.5 s and 2.5 s fall
    // in frames 3 and 5. A failed refresh does not stop the next one.
    world.stepSeconds(2.5f, 0.5f);
    EXPECT_EQ(log.events,
              (std::vector<std::string>{"loaded@1", "failed:No Fill@3", "failed:No Fill@5"}));
}

TEST_F(AdsTest, FailedFirstLoadDoesNotRefresh) {
    UnitPolicy policy;
    policy.failure = AdFailure::NetworkError;
    policy.refresh = 1.0f;
    AdNetwork::setUnitPolicy("b", policy);
    BannerView banner("b", BannerSize::Smart, AdPosition::Bottom);
    log.listen(banner);
    banner.loadAd(AdRequest::Builder().build());
    // Six frames leave room for refreshes a second apart, yet only the first failure is reported:
    // refreshing begins with a successful load.
    world.stepSeconds(3.0f, 0.5f);
    EXPECT_EQ(log.events, (std::vector<std::string>{"failed:Network Error@1"}));
}

TEST_F(AdsTest, ClickOnAVisibleBannerOpensLeavesAndCloses) {
    // Loaded like the other banner but never shown, so it must neither take the click nor report
    // one.
    BannerView hidden("h", BannerSize::Smart, AdPosition::Bottom);
    BannerView banner("b", BannerSize::Smart, AdPosition::Bottom);
    log.listen(hidden);
    hidden.loadAd(AdRequest::Builder().build());
    banner.loadAd(AdRequest::Builder().build());
    world.step();
    // Drops the load event of the hidden banner, leaving just what the click causes.
    log.events.clear();
    EXPECT_FALSE(AdNetwork::clickBanner());
    log.listen(banner);
    banner.show();
    EXPECT_TRUE(AdNetwork::clickBanner());
    // The click is accepted at once, but its events wait for the next frame.
    EXPECT_TRUE(log.events.empty());
    world.step();
    EXPECT_EQ(log.events, (std::vector<std::string>{"opening@2", "left@2", "closed@2"}));
}

} // namespace
