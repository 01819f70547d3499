#pragma once
// The SDK's single rewarded-video object. Each load names the ad unit; a shown video
// reports opening and started, then - when watched to the end - rewarded (type and
// amount), then closed.
#include "engine/base/ProcessStatic.h"
#include "platform/ads/AdNetwork.h"   // before the video, so that the statics its destructor
#include "platform/ads/AdScheduler.h" // reaches outlive it at exit
#include "platform/ads/FullScreenAd.h"

#include <memory>
#include <string>

namespace platform::ads {

struct Reward {
    std::string type;
    double amount = 0;
};

class RewardedVideoAd : public FullScreenAd {
public:
    static RewardedVideoAd& instance();

    void loadAd(const AdRequest& request, const std::string& adUnitId);

    AdEvent<> onAdStarted;
    AdEvent<const Reward&> onAdRewarded;

    // What every watched video earns.
    static Reward reward() { return {"coins", 1}; }

private:
    RewardedVideoAd();
    void deliverOpened() override;
    void deliverFinished(bool watchedToEnd) override;

    static inline engine::ProcessStatic<std::unique_ptr<RewardedVideoAd>> s_video;
};

} // namespace platform::ads
