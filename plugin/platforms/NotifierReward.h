#pragma once
// Logs the host side's rewarded-video events and answers the pending reward request:
// with the reward when the host side reports one, with false when the video closes
// first. The pending callback is called at most once.
#include "plugin/PxCallbacks.h"
#include "plugin/platforms/LoggedNotifier.h"

#include "engine/base/ProcessStatic.h"

#include <string>

namespace PellixPlugin::Main {

class NotifierReward : public Support::LoggedNotifier {
public:
    NotifierReward();
    ~NotifierReward() override;

    // The first NotifierReward constructed in the process; later ones never replace
    // it. Null before the first and once it is gone, so nobody calls a dead one.
    static NotifierReward* getInstance() { return mc_this; }

    // Replaces any earlier pending callback.
    void SetOnRewarded(Support::OnRewardedNotifier _onRewardedNotifier);
    // After the log line, answers a pending callback with (false, "", "").
    void OnClosed(EAdNetworkType _adNetworkType, EAdUnitPrice _adUnitPrice) override;
    // After the log line, answers a pending callback with the host side's result.
    void OnRewarded(EAdNetworkType _adNetworkType, EAdUnitPrice _adUnitPrice,
                    bool _isRewardedComplite, const std::string& _key,
                    const std::string& _value) override;
    // Answers a pending callback with these arguments.
    void Callback(bool _isOK, const std::string& _rewardKey, const std::string& _rewardValue);

    Support::OnRewardedNotifier mDel_onRewardedNotifier;

private:
    static inline engine::ProcessStatic<NotifierReward*> mc_this{nullptr};
    static inline engine::ProcessStatic<bool> s_isFirstMade{false};
};

} // namespace PellixPlugin::Main
