#pragma once
// The two ad operations a game calls from anywhere, through the plug-in's instance.
// They return at once and never fail towards the game.
#include "plugin/PxCallbacks.h"

#include <string>

class PxSupport {
public:
    PxSupport() = delete;

    static void InterstitialShow();
    static void RewardShow(PellixPlugin::Support::OnRewardedNotifier _onRewardedNotifier,
                           const std::string& _key, const std::string& _value);
    // Shows even inside the rewarded-video show period.
    static void RewardShowIgnore(PellixPlugin::Support::OnRewardedNotifier _onRewardedNotifier,
                                 const std::string& _key, const std::string& _value);
};
