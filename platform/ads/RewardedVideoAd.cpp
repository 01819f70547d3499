#include "platform/ads/RewardedVideoAd.h"

namespace platform::ads {

RewardedVideoAd::RewardedVideoAd() : FullScreenAd(Kind::RewardedVideo, {}) {}

RewardedVideoAd& RewardedVideoAd::instance() {
    if (!s_video) {
        s_video = std::unique_ptr<RewardedVideoAd>(new RewardedVideoAd());
    }
    return *s_video.get();
}

void RewardedVideoAd::loadAd(const AdRequest& request, const std::string& adUnitId) {
    load(adUnitId, request);
}

void RewardedVideoAd::deliverOpened() {
    onAdOpening.emit();
    onAdStarted.emit();
}

void RewardedVideoAd::deliverFinished(bool watchedToEnd) {
    if (watchedToEnd) {
        onAdRewarded.emit(reward());
    }
    FullScreenAd::deliverFinished(watchedToEnd);
}

} // namespace platform::ads
