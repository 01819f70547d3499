/*
 * Holds one reward callback at a time and spends it on whichever comes first, the reward or the
 * close. OnRewarded and OnClosed both log and then end in Callback, which empties the slot, so a
 * close that follows a reward finds nothing to call.
 */
#include "plugin/platforms/NotifierReward.h"

namespace PellixPlugin::Main {

NotifierReward::NotifierReward()
    : LoggedNotifier("_NotifierReward", Support::Enums::EAdUnitType::_REWARD) {
    // The flag stays set after the first object is gone; testing mc_this for null instead would
    // let a later notifier take its place.
    if (!s_isFirstMade) {
        s_isFirstMade = true;
        mc_this = this;
    }
}

NotifierReward::~NotifierReward() {
    // Destroying a later notifier must not unregister the first.
    if (mc_this == this) {
        mc_this = nullptr;
    }
}

void NotifierReward::SetOnRewarded(Support::OnRewardedNotifier _onRewardedNotifier) {
    mDel_onRewardedNotifier = std::move(_onRewardedNotifier);
}

void NotifierReward::OnClosed(EAdNetworkType _adNetworkType, EAdUnitPrice _adUnitPrice) {
    LoggedNotifier::OnClosed(_adNetworkType, _adUnitPrice);
    Callback(false, "", "");
}

void NotifierReward::OnRewarded(EAdNetworkType _adNetworkType, EAdUnitPrice _adUnitPrice,
                                bool _isRewardedComplite, const std::string& _key,
                                const std::string& _value) {
    LogEvent("OnRewarded", _adNetworkType, _adUnitPrice);
    Callback(_isRewardedComplite, _key, _value);
}

void NotifierReward::Callback(bool _isOK, const std::string& _rewardKey,
                              const std::string& _rewardValue) {
    // Cleared before the call, so a request made from inside the callback stays pending.
    Support::OnRewardedNotifier pending = std::move(mDel_onRewardedNotifier);
    // Moving from a callback need not leave it empty, so it is emptied explicitly.
    mDel_onRewardedNotifier = nullptr;
    if (pending) {
        pending(_isOK, _rewardKey, _rewardValue);
    }
}

} // namespace PellixPlugin::Main
