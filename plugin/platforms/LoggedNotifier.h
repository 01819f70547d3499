#pragma once
// A notifier that writes every host ad event it gets to the error log, as
// "_NotifierBanner___OnLoaded___" + network name + "___" + price name; a failure adds
// "messageError : " and the message. The banner, interstitial and reward notifiers
// are this with their own name.
#include "plugin/platforms/Notifier.h"

#include <string>

namespace PellixPlugin::Support {

class LoggedNotifier : public Notifier {
public:
    void OnLoaded(EAdNetworkType _adNetworkType, EAdUnitPrice _adUnitPrice) override;
    void OnFailedToLoad(EAdNetworkType _adNetworkType, EAdUnitPrice _adUnitPrice,
                        const std::string& _messageError) override;
    void OnShowing(EAdNetworkType _adNetworkType, EAdUnitPrice _adUnitPrice) override;
    void OnClicked(EAdNetworkType _adNetworkType, EAdUnitPrice _adUnitPrice) override;
    void OnClosed(EAdNetworkType _adNetworkType, EAdUnitPrice _adUnitPrice) override;

protected:
    // _notifierName is the class's name with a leading underscore ("_NotifierBanner").
    LoggedNotifier(std::string _notifierName, Enums::EAdUnitType _adUnitType);

    void LogEvent(const std::string& _event, EAdNetworkType _adNetworkType,
                  EAdUnitPrice _adUnitPrice, const std::string& _tail = {}) const;

private:
    std::string m_notifierName;
};

} // namespace PellixPlugin::Support
