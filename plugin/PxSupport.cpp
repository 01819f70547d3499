/*
 * Gives static access to the ad operations by fetching the PellixManager instance anew for each
 * call and forwarding the arguments to it.
 */
#include "plugin/PxSupport.h"

#include "plugin/PellixManager.h"

// Before the plug-in exists these calls do not apply and are ignored.

void PxSupport::InterstitialShow() {
    if (PellixManager* manager = PellixManager::getInstance()) {
        manager->InterstitialShow();
    }
}

// Without an instance the notifier is dropped uncalled, so a caller cannot count on an answer for
// every request.
void PxSupport::RewardShow(PellixPlugin::Support::OnRewardedNotifier _onRewardedNotifier,
                           const std::string& _key, const std::string& _value) {
    if (PellixManager* manager = PellixManager::getInstance()) {
        manager->RewardShow(std::move(_onRewardedNotifier), _key, _value);
    }
}

void PxSupport::RewardShowIgnore(PellixPlugin::Support::OnRewardedNotifier _onRewardedNotifier,
                                 const std::string& _key, const std::string& _value) {
    if (PellixManager* manager = PellixManager::getInstance()) {
        manager->RewardShowIgnore(std::move(_onRewardedNotifier), _key, _value);
    }
}
