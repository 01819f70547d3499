#pragma once
// The SDK's single rewarded-video object. Each load names the ad unit; a shown video
// reports opening and started, then - when watched to the end - rewarded (type and
// amount), then closed.
#include "engine/core/ProcessStatics.h"
#include "platform/ads/FullScreenAd.h"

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
    // Static, so that the registration below names no member of the class it is inside.
    static void resetForNewProcess();

    static inline engine::ProcessStatics::Registration s_reset{[] { resetForNewProcess(); }};
};

} // namespace platform::ads
