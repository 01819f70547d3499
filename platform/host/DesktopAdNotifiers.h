#pragma once
// The desktop side of "com.pellixads.pellixplugin.NotifierAdUnitType": the game
// registers proxies of "com.pellixads.pellixplugin.IOnNotifier" per ad unit type
// ("AddNotifier_BANNER", "AddNotifier_INTERSTITIAL", "AddNotifier_REWARD", recorded in
// HostCallLog), and ad events raised for a type reach each of its proxies on the main
// thread in a later frame.
#include "platform/host/HostProxyRef.h"
#include "platform/host/HostValue.h"

#include "engine/base/ProcessStatic.h"

#include <map>
#include <string>
#include <vector>

namespace platform::host {

class DesktopAdNotifiers {
public:
    DesktopAdNotifiers() = delete;

    static constexpr const char* kClassName = "com.pellixads.pellixplugin.NotifierAdUnitType";
    static constexpr const char* kNotifierInterface = "com.pellixads.pellixplugin.IOnNotifier";
    static constexpr const char* kBanner = "_BANNER";
    static constexpr const char* kInterstitial = "_INTERSTITIAL";
    static constexpr const char* kReward = "_REWARD";

    static void registerClass();

    // One of "OnLoaded", "OnFailedToLoad", "OnShowing", "OnClicked", "OnClosed",
    // "OnRewarded" with its arguments (network and price numbers first).
    static void raise(const std::string& adUnitType, const std::string& event, HostArgs args);
    // Proxies registered for the type that still exist.
    static size_t registered(const std::string& adUnitType);

private:
    static HostValue add(const std::string& adUnitType, const HostArgs& args);

    static inline engine::ProcessStatic<
        std::map<std::string, std::vector<HostProxyRef>, std::less<>>>
        s_notifiers;
};

} // namespace platform::host
