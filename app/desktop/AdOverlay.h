#pragma once
// The ads on screen, drawn over the game, and the player's presses on them. Each shown
// banner is a strip at its position with an "Ad" label. The top-most full-screen ad
// covers the game area with a close button (X) in its top right corner: an interstitial
// closes on it; a rewarded video counts down and, watched to the end of its countdown,
// closes with its reward, while the close button before the end closes it without one.
// A press on an ad's body leaves the application through it. While a full-screen ad is
// up it takes every press.
#include "engine/core/Math.h"

#include <vector>

namespace engine::sdl {
class Letterbox;
class SdlRenderer;
} // namespace engine::sdl

namespace platform::ads {
class BannerView;
class FullScreenAd;
} // namespace platform::ads

namespace app::desktop {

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

    // A press at a point of a game area of that size (pixels, origin top left); true
    // when an ad took it.
    bool press(engine::Vec2 point, engine::Vec2 areaSize, float now);

    // Layout in pixels of a game area of that size, origin top left.
    static engine::Rect closeButton(engine::Vec2 areaSize);
    static engine::Rect bannerRect(const platform::ads::BannerView& banner, engine::Vec2 areaSize);

    void draw(engine::sdl::SdlRenderer& renderer, const engine::sdl::Letterbox& box,
              float now) const;

private:
    bool rewardedDone(const platform::ads::FullScreenAd& ad, float now) const;
    static void drawBanners(engine::sdl::SdlRenderer& renderer, engine::Vec2 areaSize);
    void drawFullScreen(engine::sdl::SdlRenderer& renderer, const platform::ads::FullScreenAd& ad,
                        engine::Vec2 areaSize, float now) const;

    const platform::ads::FullScreenAd* m_tracked = nullptr; // compared, never used
    float m_shownAt = 0;
};

} // namespace app::desktop
