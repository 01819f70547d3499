#pragma once
// A banner ad of one ad unit, placed at a screen position. A new view is hidden until
// shown; it is drawn while shown and loaded. Once loaded it may refresh itself (the
// unit's scripted refresh), reporting loaded or failed again. A destroyed view ignores
// every call and gets no further events.
#include "platform/ads/AdEvent.h"
#include "platform/ads/AdFailure.h"
#include "platform/ads/AdLayout.h"
#include "platform/ads/AdRequest.h"

#include <cstdint>
#include <optional>
#include <string>

namespace platform::ads {

class BannerView {
public:
    BannerView(std::string adUnitId, BannerSize size, AdPosition position);
    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    void loadAd(const AdRequest& request);
    void show();
    void hide();
    void destroy();

    const std::string& adUnitId() const { return m_adUnitId; }
    BannerSize size() const { return m_size; }
    AdPosition position() const { return m_position; }
    bool loaded() const { return m_loaded; }
    bool shown() const { return m_shown; }
    bool destroyed() const { return m_destroyed; }
    // On the current screen, with the network's screen density.
    float heightInPixels() const;
    float widthInPixels() const;

    // The player taps the banner: opening, leaving the application, closed.
    void clickByPlayer();

    AdEvent<> onAdLoaded;
    AdEvent<const std::string&> onAdFailedToLoad;
    AdEvent<> onAdOpening;
    AdEvent<> onAdClosed;
    AdEvent<> onAdLeavingApplication;

private:
    void scheduleResult(float delay, bool refresh);
    void deliverResult(std::optional<AdFailure> outcome, bool refresh);
    void release();

    std::string m_adUnitId;
    BannerSize m_size;
    AdPosition m_position;
    uint64_t m_owner = 0;
    bool m_loaded = false;
    bool m_shown = false;
    bool m_destroyed = false;
};

} // namespace platform::ads
