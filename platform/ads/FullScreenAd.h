#pragma once
// Base of the ads that cover the screen when shown (interstitial, rewarded video): load
// through the simulated network, show, and close by themselves after the unit's
// scripted delay or when the player closes them. A shown ad stays in the network's
// list of ads on screen (AdNetwork::shownAd) until it closes.
#include "engine/base/RecycledMemory.h"
#include "platform/ads/AdEvent.h"
#include "platform/ads/AdRequest.h"

#include <cstdint>
#include <string>

namespace platform::ads {

// Ads live in recycled memory: the ad units make a new ad for every load.
class FullScreenAd : public engine::RecycledObject {
public:
    enum class Kind { Interstitial, RewardedVideo };

    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    Kind kind() const { return m_kind; }
    const std::string& adUnitId() const { return m_adUnitId; }
    bool isLoaded() const { return m_loaded; }

    // Covers the screen when loaded; a warning and nothing else when not.
    void show();

    // The player closes the ad; a rewarded video earns its reward when watched to the end.
    void closeByPlayer(bool watchedToEnd);
    // The player taps the ad and leaves the application.
    void clickByPlayer();

    AdEvent<> onAdLoaded;
    AdEvent<const std::string&> onAdFailedToLoad;
    AdEvent<> onAdOpening;
    AdEvent<> onAdClosed;
    AdEvent<> onAdLeavingApplication;

protected:
    FullScreenAd(Kind kind, std::string adUnitId);
    virtual ~FullScreenAd();

    // A new load replaces whatever was loaded or still loading.
    void load(std::string adUnitId, const AdRequest& request);
    // Cancels pending events, leaves the screen, forgets the loaded ad and detaches the
    // handlers of this class's events.
    void resetState();
    // resetState for good: every later call is ignored.
    void release();
    bool released() const { return m_released; }

    // Rewarded video adds its "started" and "rewarded" events around these.
    virtual void deliverOpened();
    virtual void deliverFinished(bool watchedToEnd);

private:
    void leaveScreen();

    Kind m_kind;
    uint64_t m_owner;
    std::string m_adUnitId;
    bool m_loaded = false;
    bool m_onScreen = false;
    bool m_released = false;
};

} // namespace platform::ads
