#pragma once
// The desktop side of the full plug-in "com.pellixads.pellixplugin.PellixSDK". Its
// static "Init" (activity, proxy of "com.pellixads.pellixplugin.IOnHostSDK", account
// id, token, package identifier, COPPA, testing) returns the object and calls the
// proxy back with "OnGetInstance" in a later frame. Every method of the plug-in's
// contract is accepted with its argument types checked and recorded; toasts,
// pop-ups and the quit dialog go to the desktop's dialog presenter, shown ads report
// their events to the ad notifiers, and "AppQuit" ends the application.
#include "platform/host/HostInstance.h"
#include "platform/host/HostProxyRef.h"
#include "platform/host/HostValue.h"

#include <string>
#include <vector>

namespace platform::host {

class DesktopPellixSdk : public HostInstance {
public:
    static constexpr const char* kClassName = "com.pellixads.pellixplugin.PellixSDK";
    static constexpr const char* kHostInterface = "com.pellixads.pellixplugin.IOnHostSDK";
    // The network and price that the desktop's shown ads report: Admob, low price.
    static constexpr int32_t kShownNetwork = 3;
    static constexpr int32_t kShownPrice = 0;

    explicit DesktopPellixSdk(const HostArgs& initArgs);

    // Every accepted call, "Init" first, goes to HostCallLog.
    static void registerClass();

private:
    enum class Arg { Object, Proxy, Bool, Int, Text };
    using Reaction = void (DesktopPellixSdk::*)(const HostArgs& args);

    static HostValue init(const HostArgs& args);
    static bool holds(const HostValue& value, Arg arg);
    void accept(const std::string& method, std::vector<Arg> signature, Reaction reaction = nullptr);
    static void check(const std::string& method, const std::vector<Arg>& signature,
                      const HostArgs& args);

    void toast(const HostArgs& args);
    void popups(const HostArgs& args);
    void tryQuit(const HostArgs& args);
    void quit(const HostArgs& args);
    void showBanner(const HostArgs& args);
    void showInterstitial(const HostArgs& args);
    void showReward(const HostArgs& args);

    HostProxyRef m_proxy;
};

} // namespace platform::host
