#pragma once
// The ads on screen and the player's presses on them. Each shown banner takes a strip of
// the window (or page) at the side its position names (bottom unless it asks for the top),
// outside the game area, and is drawn there with an "Ad" label; its size is measured
// against the whole window, as a phone measures it against its screen. The top-most full-screen ad
// covers the game area with a close button (X) in its top right corner: an interstitial
// closes on it; a rewarded video counts down and, watched to the end of its countdown,
// closes with its reward, while the close button before the end closes it without one.
// A press on an ad's body leaves the application through it. While a full-screen ad is
// up it takes every press.
#include "engine/base/Math.h"
#include "engine/render/Letterbox.h"

#include <vector>

namespace engine {
class OverlayCanvas;
} // namespace engine

namespace platform::ads {
class BannerView;
class FullScreenAd;
enum class AdPosition;
} // namespace platform::ads

namespace app::overlay {

class AdOverlay {
public:
    static constexpr float kRewardedSeconds = 5.0f;

    // Follows the ads on screen at that game time: a new full-screen ad starts its
    // countdown, and a rewarded video whose countdown is over ends with its reward.
    // True when a full-screen ad came up since the last call.
    bool update(float now);
    static bool fullScreenUp();
    // Whole seconds left of the rewarded video's countdown, rounded up.
    int countdown(float now) const;

    // A press at a drawable point (pixels, origin top left) of a window laid out so; true
    // when an ad took it.
    bool press(engine::Vec2 drawablePoint, const engine::Letterbox& box, float now);

    // The window's layout with a strip for each side that shows a banner.
    static engine::Letterbox layout(engine::PixelSize shape, int drawableWidth, int drawableHeight);
    static engine::BannerGravity gravity(platform::ads::AdPosition position);
    // The banner's size in pixels on a window of that drawable size.
    static engine::Vec2 bannerSize(const platform::ads::BannerView& banner,
                                   engine::Vec2 drawableSize);
    // Where the banner is drawn, in drawable pixels.
    static engine::Rect bannerRect(const platform::ads::BannerView& banner,
                                   const engine::Letterbox& box);
    // Layout in pixels of a game area of that size, origin top left.
    static engine::Rect closeButton(engine::Vec2 areaSize);

    // The full-screen ad, inside the game area.
    void drawFullScreen(engine::OverlayCanvas& canvas, const engine::Letterbox& box,
                        float now) const;
    // The banners, over the whole drawable area.
    static void drawBanners(engine::OverlayCanvas& canvas, const engine::Letterbox& box);

private:
    bool rewardedDone(const platform::ads::FullScreenAd& ad, float now) const;

    const platform::ads::FullScreenAd* m_tracked = nullptr; // compared, never used
    float m_shownAt = 0;
};

} // namespace app::overlay
