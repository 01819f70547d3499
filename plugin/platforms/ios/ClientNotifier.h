#pragma once
// The iOS notifier bridge: the iOS native side delivers no ad events to it, so it
// only keeps its notifier and does nothing.
#include "plugin/platforms/Enums.h"
#include "plugin/platforms/IOnNotifier.h"

#include "platform/host/HostObject.h"

#include <string>

namespace PellixPlugin::Support {
class Notifier;
}

namespace PellixPlugin::Platforms::iOS {

class ClientNotifier : public IOnNotifier {
public:
    ClientNotifier(Support::Notifier& _notifierClient, Support::Enums::EAdUnitType _adUnitType);

    void OnLoaded(int _adNetworkType, int _adUnitPrice) override;
    void OnFailedToLoad(int _adNetworkType, int _adUnitPrice,
                        const std::string& _messageError) override;
    void OnShowing(int _adNetworkType, int _adUnitPrice) override;
    void OnClicked(int _adNetworkType, int _adUnitPrice) override;
    void OnClosed(int _adNetworkType, int _adUnitPrice) override;
    void OnRewarded(int _adNetworkType, int _adUnitPrice, bool _isRewardedComplite,
                    const std::string& _key, const std::string& _value) override;

    // No host object on iOS; stays empty.
    platform::host::HostObject mc_notifierSDK;
    Support::Notifier* mc_notifierClient;
};

} // namespace PellixPlugin::Platforms::iOS
