#pragma once
// The host side's ad events for one ad unit kind, as it sends them: the ad network
// and the price level as their numbers (Enums::EAdNetworkType, Enums::EAdUnitPrice).
#include <string>

namespace PellixPlugin::Platforms {

class IOnNotifier {
public:
    virtual ~IOnNotifier() = default;

    virtual void OnLoaded(int _adNetworkType, int _adUnitPrice) = 0;
    virtual void OnFailedToLoad(int _adNetworkType, int _adUnitPrice,
                                const std::string& _messageError) = 0;
    virtual void OnShowing(int _adNetworkType, int _adUnitPrice) = 0;
    virtual void OnClicked(int _adNetworkType, int _adUnitPrice) = 0;
    virtual void OnClosed(int _adNetworkType, int _adUnitPrice) = 0;
    virtual void OnRewarded(int _adNetworkType, int _adUnitPrice, bool _isRewardedComplite,
                            const std::string& _key, const std::string& _value) = 0;
};

} // namespace PellixPlugin::Platforms
