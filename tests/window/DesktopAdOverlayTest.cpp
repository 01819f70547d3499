/*
 * Shows ads, banners and toasts over a real window and checks the pixels drawn, the ad events
 * raised and the presses that still reach the game. SetUp puts the front end services on the
 * window, gives the camera a known background colour and initializes the ad SDK before a test
 * loads its ad. Tests then queue SDL events, run frames, and compare colours and counters. Screen
 * positions count y up from the bottom, while window positions and overlay rectangles count it
 * down from the top, so many checks convert with 640 - y.
 */
#include "WindowFixture.h"

#include "app/frontend/FrontEndServices.h"
#include "app/overlay/AdOverlay.h"
#include "engine/app/Screen.h"
#include "engine/base/Clock.h"
#include "engine/core/Component.h"
#include "engine/input/Pointer.h"
#include "engine/render/Camera.h"
#include "engine/world/World.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/AdsSdk.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/ads/RewardedVideoAd.h"
#include "platform/host/DesktopHost.h"
#include "tests/window/SdlEvents.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using engine::Vec2;
using window_tests::near;
namespace ads = platform::ads;

namespace {

// The camera's background: where a pixel is near this colour, no overlay covers it.
constexpr engine::Color kGame{0, 0.5f, 0, 1};
// These fills repeat the colours the overlay draws, so a change there needs the same change here.
constexpr engine::Color kAdBackground{0.12f, 0.16f, 0.3f, 1};
constexpr engine::Color kCloseFill{0.92f, 0.92f, 0.92f, 1};
constexpr engine::Color kBannerFill{0.96f, 0.95f, 0.86f, 1};

// Counts the game's pointer presses.
class PressCounter : public engine::Component {
public:
    // wentDown holds only in the frame of the press, so a long press counts once.
    void update() override { presses += world().pointer().wentDown() ? 1 : 0; }
    int presses = 0;
};

// A 360 x 640 window: window points are game-area points, screen y = 640 - window y.
class DesktopAdOverlayTest : public window_tests::WindowFixture {
protected:
    void SetUp() override {
        open();
        ASSERT_TRUE(frontEnd);
        services = std::make_unique<app::frontend::FrontEndServices>(
            t.world(), *frontEnd,
            app::frontend::FrontEndServices::Options{
                [](const app::overlay::DialogRequest& r) { return r.escapeAnswer; }, {}});
        // The keys that reach the game rather than an overlay.
        t->pointer().setKeyHandler([this](engine::ControlKey key, bool) {
            gameKeys.push_back(key);
            return engine::KeyEvents{};
        });
        auto& camera = t->createObject("Main Camera");
        camera.setTag("MainCamera");
        camera.addComponent<engine::Camera>().setBackgroundColor(kGame);
        counter = &t->createObject("Counter").addComponent<PressCounter>();
        ads::AdsSdk::initialize("app");
        ads::UnitPolicy stays;
        stays.closeAfter.reset(); // the player closes shown ads
        ads::AdNetwork::setDefaultPolicy(stays);
        frame();
    }

    // A failed ASSERT returns from this helper only; the calling test goes on.
    void frame(int frames = 1) { ASSERT_TRUE(frontEnd->runFrames(frames)); }

    void click(int x, int y) const {
        // Both events are queued before a frame runs, so the whole click can arrive within one
        // frame.
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            window_tests::pushEvent(
                window_tests::mouseButtonEvent(frontEnd->window().id(), type, x, y));
        }
    }

    // The middle of the close button, in window points.
    static SDL_Point closeButton() {
        // The size must match the window's, since the button is placed from it.
        const engine::Rect r = app::overlay::AdOverlay::closeButton({360, 640});
        return {static_cast<int>(r.x + r.width / 2), static_cast<int>(r.y + r.height / 2)};
    }

    void showInterstitial(ads::InterstitialAd& ad) {
        ad.loadAd(ads::AdRequest::Builder().build());
        // The load is not complete when loadAd returns; the steps give it time before isLoaded is
        // checked.
        t.step(2);
        ASSERT_TRUE(ad.isLoaded());
        ad.show();
        frame(2);
        ASSERT_EQ(ads::AdNetwork::shownAd(), &ad);
    }

    void showRewarded() {
        auto& video = ads::RewardedVideoAd::instance();
        // Connected before the load, so no event is missed. A second call within one test would
        // connect the handlers again and count each event twice.
        video.onAdRewarded.connect([this](const ads::Reward&) { ++rewards; });
        video.onAdClosed.connect([this] { ++closes; });
        video.loadAd(ads::AdRequest::Builder().build(), "video");
        t.step(2);
        ASSERT_TRUE(video.isLoaded());
        video.show();
        frame(); // the countdown starts
        ASSERT_NE(ads::AdNetwork::shownAd(), nullptr);
    }

    std::unique_ptr<app::frontend::FrontEndServices> services; // goes before the window
    std::vector<engine::ControlKey> gameKeys;
    // Owned by its object in the world; the fixture only reads it.
    PressCounter* counter = nullptr;
    int rewards = 0;
    int closes = 0;
};

TEST_F(DesktopAdOverlayTest, InterstitialCoversTheGameUntilItsCloseButtonIsPressed) {
    ads::InterstitialAd ad("inter");
    int closed = 0, left = 0;
    ad.onAdClosed.connect([&] { ++closed; });
    ad.onAdLeavingApplication.connect([&] { ++left; });
    showInterstitial(ad);
    runAndCapture(1);
    EXPECT_TRUE(near(colorAt({20, 320}), kAdBackground));
    const SDL_Point close = closeButton();
    const engine::Rect r = app::overlay::AdOverlay::closeButton({360, 640});
    // Three points inside the button's corner. With r.y at 10, for example, the button's row 13
    // from the top is read at 640 - 10 - 3 = 627 from the bottom.
    EXPECT_TRUE(near(colorAt({r.x + 3, 640 - r.y - 3}), kCloseFill));

    click(180, 200); // the ad's body
    frame(2);
    // A press on the body raises the leaving event once and does not close the ad.
    EXPECT_EQ(left, 1);
    EXPECT_EQ(ads::AdNetwork::shownAd(), &ad);

    click(close.x, close.y);
    frame(2);
    EXPECT_EQ(ads::AdNetwork::shownAd(), nullptr);
    EXPECT_EQ(closed, 1);
    runAndCapture(1);
    EXPECT_TRUE(near(colorAt({20, 320}), kGame));
}

TEST_F(DesktopAdOverlayTest, OnlyTheOverlaySeesPressesWhileAFullScreenAdIsUp) {
    ads::InterstitialAd ad("inter");
    // Only the press is sent, without a release, so the game still holds the pointer when the ad
    // comes up.
    window_tests::pushEvent(
        window_tests::mouseButtonEvent(frontEnd->window().id(), SDL_MOUSEBUTTONDOWN, 100, 100));
    frame();
    ASSERT_TRUE(t->pointer().held());
    showInterstitial(ad);
    EXPECT_FALSE(t->pointer().held()); // let go when the ad came up
    // Read after the ad is up, because the press above has already been counted.
    const int before = counter->presses;

    click(100, 300);
    frame(2);
    window_tests::pushEvent(
        window_tests::keyEvent(frontEnd->window().id(), SDL_KEYDOWN, SDLK_ESCAPE));
    frame(2);
    EXPECT_EQ(counter->presses, before);
    EXPECT_TRUE(gameKeys.empty());

    const SDL_Point close = closeButton();
    click(close.x, close.y);
    frame(2);
    // The click that closes the ad must not fall through to the game beneath it.
    EXPECT_EQ(counter->presses, before);
    click(100, 300); // the game has the screen again
    frame(2);
    EXPECT_EQ(counter->presses, before + 1);
}

TEST_F(DesktopAdOverlayTest, RewardedVideoRewardsOnlyWhenItsCountdownEnds) {
    showRewarded();
    // Whole seconds, rounded up: 5 at the start, and 1 after 4.5 s, when about half a second is
    // left.
    EXPECT_EQ(services->overlays().ads().countdown(engine::Clock::time()), 5);
    t.stepSeconds(4.5f);
    frame(2);
    EXPECT_NE(ads::AdNetwork::shownAd(), nullptr);
    EXPECT_EQ(services->overlays().ads().countdown(engine::Clock::time()), 1);
    EXPECT_EQ(rewards, 0);
    // 4.5 + 0.6 = 5.1 s, just past the five second countdown, so the ad closes by itself and pays
    // its reward.
    t.stepSeconds(0.6f);
    frame(2);
    EXPECT_EQ(ads::AdNetwork::shownAd(), nullptr);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(closes, 1);
}

TEST_F(DesktopAdOverlayTest, RewardedVideoClosedBeforeItsEndGivesNoReward) {
    showRewarded();
    t.stepSeconds(2.0f);
    const SDL_Point close = closeButton();
    click(close.x, close.y);
    frame(2);
    EXPECT_EQ(ads::AdNetwork::shownAd(), nullptr);
    EXPECT_EQ(closes, 1);
    // Runs to about 7 s in all, past the point where the countdown would have ended, so that a
    // late reward would be noticed.
    t.stepSeconds(5.0f);
    frame(2);
    EXPECT_EQ(rewards, 0);
}

// 640 pixels at density 2 are 320 dp: a smart banner is 32 dp, a 64 pixel strip, and the
// game area narrows to 324 x 576 beside it.
TEST_F(DesktopAdOverlayTest, ShownBannerTakesAStripAtItsSideThatLeavesTheApplicationWhenPressed) {
    // A bottom strip takes window rows 576 to 639, which include 610, and the game area begins at
    // row 0. A top strip takes rows 0 to 63, which include 30, and pushes the game area down to
    // row 64.
    const struct {
        ads::AdPosition position;
        int bannerY, gameTop; // window rows inside the banner and at the game area's top
    } cases[] = {
        {ads::AdPosition::Bottom, 610, 0},
        {ads::AdPosition::BottomLeft, 610, 0},
        {ads::AdPosition::Top, 30, 64},
    };
    for (const auto& c : cases) {
        ads::BannerView banner("banner", ads::BannerSize::Smart, c.position);
        int left = 0;
        banner.onAdLeavingApplication.connect([&] { ++left; });
        banner.loadAd(ads::AdRequest::Builder().build());
        banner.show();
        t.step(2);
        ASSERT_TRUE(banner.loaded());
        runAndCapture(1);
        const engine::Letterbox& box = frontEnd->letterbox();
        // The strip leaves 640 - 64 = 576 rows. At 9:16 that is 324 columns, and (360 - 324) / 2 =
        // 18 is left free on either side.
        EXPECT_EQ(box.area(), (engine::Rect{18, static_cast<float>(c.gameTop), 324, 576}));
        EXPECT_EQ(t->screen().height(), 576);
        EXPECT_TRUE(near(shot->pixel(180, c.bannerY), kBannerFill));
        EXPECT_TRUE(near(shot->pixel(5, c.bannerY), kBannerFill)); // the strip spans the window
        // With 576 rows in the area, offsets 2 and 573 lie just inside its top and bottom edges.
        EXPECT_TRUE(near(shot->pixel(180, c.gameTop + 2), kGame));
        EXPECT_TRUE(near(shot->pixel(180, c.gameTop + 573), kGame));

        const int before = counter->presses;
        click(180, c.bannerY);
        frame(2);
        EXPECT_EQ(left, 1);
        EXPECT_EQ(counter->presses, before);
        click(180, c.gameTop + 3); // just beside the banner: the game's
        frame(2);
        EXPECT_EQ(counter->presses, before + 1);
        // Gives the strip back before the next case, which expects to start from the full 360 x
        // 640 area.
        banner.destroy();
        runAndCapture(1);
        EXPECT_EQ(frontEnd->letterbox().area(), (engine::Rect{0, 0, 360, 640}));
        EXPECT_TRUE(near(shot->pixel(180, c.bannerY), kGame));
    }
}

TEST_F(DesktopAdOverlayTest, ToastShowsItsTextForItsTimeAboveTheBottom) {
    // showTime 0 lasts 2 s and showTime 1 lasts 3.5 s.
    const struct {
        int showTime;
        float seconds;
    } cases[] = {{0, 2.0f}, {1, 3.5f}};
    const engine::Rect band = app::overlay::ToastOverlay::band(360, 640);
    // The band's y counts down from the top, colorAt's up from the bottom.
    const float bandMiddle = 640 - (band.y + band.height / 2);
    for (const auto& c : cases) {
        platform::host::DesktopHost::presenter().showToast(c.showTime, "Saved!");
        // Looks 0.1 s before the end and then 0.1 s after it: at 1.9 s and 2.1 s for the short
        // toast.
        t.stepSeconds(c.seconds - 0.1f);
        runAndCapture(0);
        EXPECT_FALSE(near(colorAt({band.x + 3, bandMiddle}), kGame));
        bool hasText = false;
        // Where the glyphs fall depends on the font, so the band's middle row is scanned from end
        // to end; one pixel within 0.2 of white is enough.
        for (float x = band.x; x < band.x + band.width; ++x) {
            hasText = hasText || near(colorAt({x, bandMiddle}), {1, 1, 1, 1}, 0.2f);
        }
        EXPECT_TRUE(hasText);
        t.stepSeconds(0.2f);
        runAndCapture(0);
        EXPECT_TRUE(near(colorAt({band.x + 3, bandMiddle}), kGame));
    }
}

} // namespace
