#pragma once
// Joins one notifier component to the host side's ad events of its ad unit type: a
// proxy of "com.pellixads.pellixplugin.IOnNotifier" registered with
// "com.pellixads.pellixplugin.NotifierAdUnitType" ("AddNotifier_BANNER" and so on),
// whose callbacks reach the notifier with the numbers read as enumerations.
#include "plugin/platforms/Enums.h"
#include "plugin/platforms/IOnNotifier.h"

#include "platform/host/HostObject.h"
#include "platform/host/HostProxy.h"

#include <string>

namespace PellixPlugin::Support {
class Notifier;
}

namespace PellixPlugin::Platforms::Android {

class ClientNotifier : public IOnNotifier, public platform::host::HostProxy {
public:
    // Registers with the host side; an unknown host class or method raises HostError.
    ClientNotifier(Support::Notifier& _notifierClient, Support::Enums::EAdUnitType _adUnitType);

    void OnLoaded(int _adNetworkType, int _adUnitPrice) override;
    void OnFailedToLoad(int _adNetworkType, int _adUnitPrice,
                        const std::string& _messageError) override;
    void OnShowing(int _adNetworkType, int _adUnitPrice) override;
    void OnClicked(int _adNetworkType, int _adUnitPrice) override;
    void OnClosed(int _adNetworkType, int _adUnitPrice) override;
    void OnRewarded(int _adNetworkType, int _adUnitPrice, bool _isRewardedComplite,
                    const std::string& _key, const std::string& _value) override;

    // The host side's six events by name.
    platform::host::HostValue invoke(const std::string& method,
                                     const platform::host::HostArgs& args) override;

    // What the host side returned at registration.
    platform::host::HostObject mc_notifierSDK;
    Support::Notifier* mc_notifierClient;
};

} // namespace PellixPlugin::Platforms::Android
