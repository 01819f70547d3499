/*
 * Shows the ad network's current ads and turns presses on them into clicks and closes. The network
 * owns the ads; this class remembers only which full-screen ad it is timing and when that one came
 * up. update must run each frame, as it starts that clock and ends a rewarded ad whose time is up,
 * while press and drawFullScreen read the clock. Banners are measured by one function for layout,
 * drawing and presses, so the three agree. Full-screen ads work in game-area coordinates, banners
 * in drawable pixels.
 */
#include "app/overlay/AdOverlay.h"

#include "engine/render/OverlayCanvas.h"
#include "platform/ads/AdLayout.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/FullScreenAd.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace app::overlay {
namespace {

using platform::ads::AdNetwork;
using platform::ads::AdPosition;
using platform::ads::FullScreenAd;

constexpr engine::Color kBannerFill{0.96f, 0.95f, 0.86f, 1};
constexpr engine::Color kInk{0.1f, 0.1f, 0.12f, 1};
constexpr engine::Color kAdBackground{0.12f, 0.16f, 0.3f, 1};
constexpr engine::Color kAdText{1, 1, 1, 1};
constexpr engine::Color kCloseFill{0.92f, 0.92f, 0.92f, 1};
// Shares instead of pixels keep the ad's proportions the same at any area size.
constexpr float kCloseShare = 0.12f;  // of the area's width
constexpr float kMarginShare = 0.03f; // of the area's width
constexpr float kTitleShare = 0.08f;  // of the area's height
constexpr float kLineShare = 0.035f;  // of the area's height

bool isRewarded(const FullScreenAd& ad) {
    return ad.kind() == FullScreenAd::Kind::RewardedVideo;
}

} // namespace

bool AdOverlay::update(float now) {
    const FullScreenAd* shown = AdNetwork::shownAd();
    // Compared before m_tracked changes, or a new ad would never be noticed. One ad replacing
    // another counts as coming up; an ad going away does not, but it clears m_tracked.
    const bool cameUp = shown && shown != m_tracked;
    if (shown != m_tracked) {
        m_tracked = shown;
        m_shownAt = now;
    }
    // Comes after the clock is set, so an ad first seen in this call is timed from now and not
    // from the start of the ad before it.
    if (shown && isRewarded(*shown) && rewardedDone(*shown, now)) {
        AdNetwork::closeShownAd(true);
    }
    return cameUp;
}

bool AdOverlay::fullScreenUp() {
    // Asks the network itself, so an ad counts as up even before update has seen it.
    return AdNetwork::shownAd() != nullptr;
}

int AdOverlay::countdown(float now) const {
    // Rounds up, so 2.3 seconds left reads 3 and 0 appears only once the time is over. The floor
    // at 0 hides a negative rest.
    return std::max(0, static_cast<int>(std::ceil(m_shownAt + kRewardedSeconds - now)));
}

bool AdOverlay::rewardedDone(const FullScreenAd& ad, float now) const {
    // m_shownAt belongs to the tracked ad alone; an ad that update has not seen yet is not done,
    // whatever the old start time says.
    return &ad == m_tracked && now >= m_shownAt + kRewardedSeconds;
}

bool AdOverlay::press(engine::Vec2 drawablePoint, const engine::Letterbox& box, float now) {
    if (const FullScreenAd* ad = AdNetwork::shownAd()) {
        // The close button is laid out in the game area, so the point is converted from drawable
        // pixels to screen and then to area first.
        const engine::Vec2 area = box.toArea(box.toScreen(drawablePoint));
        if (closeButton({static_cast<float>(box.width()), static_cast<float>(box.height())})
                .contains(area)) {
            // An ad without a reward always closes with true. A rewarded one gets true only when
            // its time is up, and false when the player closes it early.
            AdNetwork::closeShownAd(!isRewarded(*ad) || rewardedDone(*ad, now));
        } else {
            AdNetwork::clickShownAd();
        }
        // A full-screen ad takes the press wherever it lands, so the banners below are not even
        // looked at.
        return true;
    }
    for (const platform::ads::BannerView* banner : AdNetwork::visibleBanners()) {
        const engine::Rect rect = bannerRect(*banner, box);
        // The point stays in drawable pixels here, as banner rectangles are. A banner with no
        // height yet cannot be pressed.
        if (rect.height > 0 && rect.contains(drawablePoint)) {
            AdNetwork::clickBanner();
            return true;
        }
    }
    return false;
}

engine::Letterbox AdOverlay::layout(engine::PixelSize shape, int drawableWidth,
                                    int drawableHeight) {
    const engine::Vec2 drawable{static_cast<float>(drawableWidth),
                                static_cast<float>(drawableHeight)};
    float top = 0;
    float bottom = 0;
    for (const platform::ads::BannerView* banner : AdNetwork::visibleBanners()) {
        float& strip = engine::Letterbox::atTop(gravity(banner->position())) ? top : bottom;
        // Banners at the same edge share one strip as high as the tallest: heights of 50 and 90
        // reserve 90, not 140.
        strip = std::max(strip, bannerSize(*banner, drawable).y);
    }
    // Strips are rounded up to whole pixels, so a banner 50.4 high gets 51 and is not cut.
    return {shape, drawableWidth, drawableHeight, static_cast<int>(std::ceil(top)),
            static_cast<int>(std::ceil(bottom))};
}

engine::BannerGravity AdOverlay::gravity(AdPosition position) {
    using engine::BannerGravity;
    switch (position) {
    case AdPosition::Top:
        return BannerGravity::Top;
    case AdPosition::TopLeft:
        return BannerGravity::TopLeft;
    case AdPosition::TopRight:
        return BannerGravity::TopRight;
    case AdPosition::BottomLeft:
        return BannerGravity::BottomLeft;
    case AdPosition::BottomRight:
        return BannerGravity::BottomRight;
    case AdPosition::Center:
        return BannerGravity::Center;
    case AdPosition::Bottom:
        break;
    }
    // Bottom also serves as the result for a value outside the listed positions.
    return BannerGravity::Bottom;
}

engine::Vec2 AdOverlay::bannerSize(const platform::ads::BannerView& banner,
                                   engine::Vec2 drawableSize) {
    const float density = AdNetwork::screenDensity();
    return {platform::ads::bannerWidthPixels(banner.size(), drawableSize.x, density),
            platform::ads::bannerHeightPixels(banner.size(), drawableSize.y, density)};
}

engine::Rect AdOverlay::bannerRect(const platform::ads::BannerView& banner,
                                   const engine::Letterbox& box) {
    // The size comes from the box, so the banner is measured against the drawable that box was
    // laid out for.
    const engine::Vec2 drawable{static_cast<float>(box.drawableWidth()),
                                static_cast<float>(box.drawableHeight())};
    return box.bannerRect(bannerSize(banner, drawable), gravity(banner.position()));
}

engine::Rect AdOverlay::closeButton(engine::Vec2 areaSize) {
    // Side and margin both come from the width, which keeps the button square. An area 1000 wide
    // gives a side of 120 and a margin of 30, so x is 850 and y is 30.
    const float side = areaSize.x * kCloseShare;
    const float margin = areaSize.x * kMarginShare;
    return {areaSize.x - margin - side, margin, side, side};
}

void AdOverlay::drawBanners(engine::OverlayCanvas& canvas, const engine::Letterbox& box) {
    for (const platform::ads::BannerView* banner : AdNetwork::visibleBanners()) {
        const engine::Rect rect = bannerRect(*banner, box);
        if (rect.width <= 0 || rect.height <= 0) {
            continue; // its strip comes with the next layout
        }
        canvas.fillRect(rect, kBannerFill);
        canvas.outlineRect(rect, kInk);
        canvas.drawLabel("Ad", {rect.x + rect.width / 2, rect.y + rect.height / 2},
                         engine::TextStyle::centred(rect.height * 0.5f, kInk));
    }
}

void AdOverlay::drawFullScreen(engine::OverlayCanvas& canvas, const engine::Letterbox& box,
                               float now) const {
    // The caller need not check for an ad first: with none up, nothing is drawn.
    const FullScreenAd* ad = AdNetwork::shownAd();
    if (!ad) {
        return;
    }
    // Drawing starts at 0, 0 of the game area and uses the same size as press, so the button is
    // hit where it is seen.
    const engine::Vec2 areaSize{static_cast<float>(box.width()), static_cast<float>(box.height())};
    canvas.fillRect({0, 0, areaSize.x, areaSize.y}, kAdBackground);
    const float middle = areaSize.x / 2;
    // Text is placed and sized by height: in an area 800 high the title is centred at 320 with
    // size 64, and the line below at 400 with size 28.
    canvas.drawLabel("Ad", {middle, areaSize.y * 0.4f},
                     engine::TextStyle::centred(areaSize.y * kTitleShare, kAdText));
    const std::string line =
        isRewarded(*ad) ? "Reward in " + std::to_string(countdown(now)) + " s" : "Tap to visit";
    canvas.drawLabel(line, {middle, areaSize.y * 0.5f},
                     engine::TextStyle::centred(areaSize.y * kLineShare, kAdText));
    const engine::Rect close = closeButton(areaSize);
    canvas.fillRect(close, kCloseFill);
    canvas.drawLabel("X", {close.x + close.width / 2, close.y + close.height / 2},
                     engine::TextStyle::centred(close.height * 0.7f, kInk));
}

} // namespace app::overlay
