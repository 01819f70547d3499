/*
 * Ties the shared full-screen ad to a single unit, reusing the id given at construction for every
 * load.
 */
#include "platform/ads/InterstitialAd.h"

#include "platform/ads/AdNetwork.h"

namespace platform::ads {

InterstitialAd::InterstitialAd(std::string adUnitId)
    : FullScreenAd(Kind::Interstitial, std::move(adUnitId)) {
    AdNetwork::checkCall(SdkCall::CreateInterstitial, "create interstitial");
}

InterstitialAd::~InterstitialAd() = default;

void InterstitialAd::loadAd(const AdRequest& request) {
    load(adUnitId(), request);
}

void InterstitialAd::destroy() {
    // Tested first, so a repeated destroy makes no second SDK call.
    if (!released()) {
        AdNetwork::checkCall(SdkCall::Destroy, "destroy interstitial");
        release();
    }
}

} // namespace platform::ads
