/*
 * Adds the started and rewarded events to the base class's sequence, for one video object shared
 * by the process.
 */
#include "platform/ads/RewardedVideoAd.h"

namespace platform::ads {

RewardedVideoAd::RewardedVideoAd() : FullScreenAd(Kind::RewardedVideo, {}) {}

RewardedVideoAd& RewardedVideoAd::instance() {
    static RewardedVideoAd video;
    return video;
}

void RewardedVideoAd::loadAd(const AdRequest& request, const std::string& adUnitId) {
    load(adUnitId, request);
}

void RewardedVideoAd::deliverOpened() {
    onAdOpening.emit();
    onAdStarted.emit();
}

void RewardedVideoAd::deliverFinished(bool watchedToEnd) {
    // Emitted before the base reports closing, so a close handler can already know of the reward.
    if (watchedToEnd) {
        onAdRewarded.emit(reward());
    }
    FullScreenAd::deliverFinished(watchedToEnd);
}

void RewardedVideoAd::resetForNewProcess() {
    RewardedVideoAd& ad = instance();
    // Does not clear the two events this class adds.
    ad.resetState();
    ad.onAdStarted.clear();
    ad.onAdRewarded.clear();
}

} // namespace platform::ads
