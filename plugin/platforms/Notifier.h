#pragma once
// Receives the host side's events for one ad unit kind. The base does nothing with
// them; the kinds' notifiers (LoggedNotifier) log them. A notifier keeps the bridge that joins it
// to the host side, so host events stop when the notifier goes.
#include "engine/core/Component.h"
#include "plugin/platforms/Enums.h"
#include "plugin/platforms/IOnNotifier.h"

#include <memory>
#include <string>

namespace PellixPlugin::Support {

class Notifier : public engine::Component {
public:
    using EAdNetworkType = Enums::EAdNetworkType;
    using EAdUnitPrice = Enums::EAdUnitPrice;

    virtual void OnLoaded(EAdNetworkType _adNetworkType, EAdUnitPrice _adUnitPrice);
    virtual void OnFailedToLoad(EAdNetworkType _adNetworkType, EAdUnitPrice _adUnitPrice,
                                const std::string& _messageError);
    virtual void OnShowing(EAdNetworkType _adNetworkType, EAdUnitPrice _adUnitPrice);
    virtual void OnClicked(EAdNetworkType _adNetworkType, EAdUnitPrice _adUnitPrice);
    virtual void OnClosed(EAdNetworkType _adNetworkType, EAdUnitPrice _adUnitPrice);
    virtual void OnRewarded(EAdNetworkType _adNetworkType, EAdUnitPrice _adUnitPrice,
                            bool _isRewardedComplite, const std::string& _key,
                            const std::string& _value);

    // Takes over the bridge that delivers the host side's events to this notifier.
    void SetClientNotifier(std::unique_ptr<Platforms::IOnNotifier> _clientNotifier);
    Platforms::IOnNotifier* GetClientNotifier() const { return m_clientNotifier.get(); }

    Enums::EAdUnitType me_adUnitType = Enums::EAdUnitType::_ERROR;

private:
    std::unique_ptr<Platforms::IOnNotifier> m_clientNotifier;
};

} // namespace PellixPlugin::Support
