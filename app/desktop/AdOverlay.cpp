/*
 * Draws the ad network's current ads and turns presses into clicks and closes on it. The network
 * is asked afresh on each call; the object itself keeps just the address of the full-screen ad
 * last seen and the time it came up. update records both, and the countdown, the reward and the
 * drawing build on them, so update, press and draw need the same clock. Drawing and hit testing
 * share the layout functions, so a press lands on what is seen.
 */
#include "app/desktop/AdOverlay.h"

#include "engine/backends/sdl/Letterbox.h"
#include "engine/backends/sdl/SdlRenderer.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/FullScreenAd.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace app::desktop {
namespace {

using platform::ads::AdNetwork;
using platform::ads::AdPosition;
using platform::ads::FullScreenAd;

constexpr engine::Color kBannerFill{0.96f, 0.95f, 0.86f, 1};
constexpr engine::Color kInk{0.1f, 0.1f, 0.12f, 1};
constexpr engine::Color kAdBackground{0.12f, 0.16f, 0.3f, 1};
constexpr engine::Color kAdText{1, 1, 1, 1};
constexpr engine::Color kCloseFill{0.92f, 0.92f, 0.92f, 1};
constexpr float kCloseShare = 0.12f;  // of the area's width
constexpr float kMarginShare = 0.03f; // of the area's width
constexpr float kTitleShare = 0.08f;  // of the area's height
constexpr float kLineShare = 0.035f;  // of the area's height

engine::sdl::TextStyle centred(float size, engine::Color color) {
    return {size, engine::TextAnchor::MiddleCenter, engine::TextAlignment::Center, 0, color};
}

bool isRewarded(const FullScreenAd& ad) {
    return ad.kind() == FullScreenAd::Kind::RewardedVideo;
}

bool atTop(AdPosition position) {
    return position == AdPosition::Top || position == AdPosition::TopLeft ||
           position == AdPosition::TopRight;
}

bool atLeft(AdPosition position) {
    return position == AdPosition::TopLeft || position == AdPosition::BottomLeft;
}

bool atRight(AdPosition position) {
    return position == AdPosition::TopRight || position == AdPosition::BottomRight;
}

} // namespace

bool AdOverlay::update(float now) {
    const FullScreenAd* shown = AdNetwork::shownAd();
    // Taken before m_tracked changes. One ad directly replacing another counts as coming up; an ad
    // going away does not.
    const bool cameUp = shown && shown != m_tracked;
    if (shown != m_tracked) {
        // Null is stored too, so the same ad shown again after an update without one starts a new
        // countdown.
        m_tracked = shown;
        m_shownAt = now;
    }
    if (shown && isRewarded(*shown) && rewardedDone(*shown, now)) {
        AdNetwork::closeShownAd(true);
    }
    return cameUp;
}

bool AdOverlay::fullScreenUp() {
    return AdNetwork::shownAd() != nullptr;
}

int AdOverlay::countdown(float now) const {
    // Shown at 10 and asked at 12.3, 2.7 seconds are left and the result is 3. After the end the
    // difference is negative and the result stays 0.
    return std::max(0, static_cast<int>(std::ceil(m_shownAt + kRewardedSeconds - now)));
}

bool AdOverlay::rewardedDone(const FullScreenAd& ad, float now) const {
    // m_shownAt belongs to the tracked ad. An ad that update has not seen yet would be measured
    // from another ad's start, so it counts as not done.
    return &ad == m_tracked && now >= m_shownAt + kRewardedSeconds;
}

bool AdOverlay::press(engine::Vec2 point, engine::Vec2 areaSize, float now) {
    if (const FullScreenAd* ad = AdNetwork::shownAd()) {
        if (closeButton(areaSize).contains(point)) {
            // The argument says whether the ad was completed: true for any kind but a rewarded
            // video, which needs its countdown to be over.
            AdNetwork::closeShownAd(!isRewarded(*ad) || rewardedDone(*ad, now));
        } else {
            AdNetwork::clickShownAd();
        }
        // Taken wherever the press fell, so banners under a full-screen ad get none.
        return true;
    }
    for (const platform::ads::BannerView* banner : AdNetwork::visibleBanners()) {
        if (bannerRect(*banner, areaSize).contains(point)) {
            AdNetwork::clickBanner();
            return true;
        }
    }
    return false;
}

engine::Rect AdOverlay::closeButton(engine::Vec2 areaSize) {
    // Both sides come from the width, which keeps the button square: an area 1000 wide gives a
    // side of 120 and a margin of 30, so x is 850 and y is 30.
    const float side = areaSize.x * kCloseShare;
    const float margin = areaSize.x * kMarginShare;
    return {areaSize.x - margin - side, margin, side, side};
}

engine::Rect AdOverlay::bannerRect(const platform::ads::BannerView& banner, engine::Vec2 areaSize) {
    // Limiting the size to the area keeps the offsets below from going negative: a banner 1200
    // wide in an area of 1000 becomes 1000 wide at x 0.
    const float height = std::min(banner.heightInPixels(), areaSize.y);
    const float width = std::min(banner.widthInPixels(), areaSize.x);
    const AdPosition position = banner.position();
    // Bottom centre is the default, and each axis is changed on its own. In an area of 800 by 600,
    // a banner of 320 by 50 sits at (240, 550) by default, at (240, 0) for Top and at (480, 550)
    // for BottomRight.
    float x = (areaSize.x - width) / 2;
    if (atLeft(position)) {
        x = 0;
    } else if (atRight(position)) {
        x = areaSize.x - width;
    }
    float y = areaSize.y - height;
    if (atTop(position)) {
        y = 0;
    } else if (position == AdPosition::Center) {
        y = (areaSize.y - height) / 2;
    }
    return {x, y, width, height};
}

void AdOverlay::draw(engine::sdl::SdlRenderer& renderer, const engine::sdl::Letterbox& box,
                     float now) const {
    const engine::Vec2 areaSize{static_cast<float>(box.width()), static_cast<float>(box.height())};
    // Banners go first, so that a full-screen ad covers them.
    drawBanners(renderer, areaSize);
    if (const FullScreenAd* ad = AdNetwork::shownAd()) {
        drawFullScreen(renderer, *ad, areaSize, now);
    }
}

void AdOverlay::drawBanners(engine::sdl::SdlRenderer& renderer, engine::Vec2 areaSize) {
    for (const platform::ads::BannerView* banner : AdNetwork::visibleBanners()) {
        const engine::Rect rect = bannerRect(*banner, areaSize);
        renderer.fillRect(rect, kBannerFill);
        renderer.outlineRect(rect, kInk);
        renderer.drawLabel("Ad", {rect.x + rect.width / 2, rect.y + rect.height / 2},
                           centred(rect.height * 0.5f, kInk));
    }
}

void AdOverlay::drawFullScreen(engine::sdl::SdlRenderer& renderer, const FullScreenAd& ad,
                               engine::Vec2 areaSize, float now) const {
    renderer.fillRect({0, 0, areaSize.x, areaSize.y}, kAdBackground);
    const float middle = areaSize.x / 2;
    renderer.drawLabel("Ad", {middle, areaSize.y * 0.4f},
                       centred(areaSize.y * kTitleShare, kAdText));
    const std::string line =
        isRewarded(ad) ? "Reward in " + std::to_string(countdown(now)) + " s" : "Tap to visit";
    renderer.drawLabel(line, {middle, areaSize.y * 0.5f},
                       centred(areaSize.y * kLineShare, kAdText));
    const engine::Rect close = closeButton(areaSize);
    renderer.fillRect(close, kCloseFill);
    renderer.drawLabel("X", {close.x + close.width / 2, close.y + close.height / 2},
                       centred(close.height * 0.7f, kInk));
}

} // namespace app::desktop
