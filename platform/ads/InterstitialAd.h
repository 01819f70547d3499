#pragma once
// A full-screen interstitial ad of one ad unit. One load, one show: once shown it is
// no longer loaded. A destroyed ad ignores every call and gets no further events.
#include "platform/ads/FullScreenAd.h"

#include <string>

namespace platform::ads {

class InterstitialAd : public FullScreenAd {
public:
    explicit InterstitialAd(std::string adUnitId);
    ~InterstitialAd() override;

    void loadAd(const AdRequest& request);
    void destroy();
    bool destroyed() const { return released(); }
};

} // namespace platform::ads
