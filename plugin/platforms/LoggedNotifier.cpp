/*
 * Gives five of the ad events a log line: each override passes its own name to LogEvent, which
 * joins it to the notifier's name, the network and the price. OnRewarded is not overridden here,
 * so it stays the base's empty method unless a subclass handles it.
 */
#include "plugin/platforms/LoggedNotifier.h"

#include "engine/base/Log.h"

namespace PellixPlugin::Support {

LoggedNotifier::LoggedNotifier(std::string _notifierName, Enums::EAdUnitType _adUnitType)
    : m_notifierName(std::move(_notifierName)) {
    // Set in the body because the field belongs to Notifier, and an initialiser list can name only
    // this class's own members and bases.
    me_adUnitType = _adUnitType;
}

void LoggedNotifier::OnLoaded(EAdNetworkType _adNetworkType, EAdUnitPrice _adUnitPrice) {
    LogEvent("OnLoaded", _adNetworkType, _adUnitPrice);
}

void LoggedNotifier::OnFailedToLoad(EAdNetworkType _adNetworkType, EAdUnitPrice _adUnitPrice,
                                    const std::string& _messageError) {
    LogEvent("OnFailedToLoad", _adNetworkType, _adUnitPrice, "messageError : " + _messageError);
}

void LoggedNotifier::OnShowing(EAdNetworkType _adNetworkType, EAdUnitPrice _adUnitPrice) {
    LogEvent("OnShowing", _adNetworkType, _adUnitPrice);
}

void LoggedNotifier::OnClicked(EAdNetworkType _adNetworkType, EAdUnitPrice _adUnitPrice) {
    LogEvent("OnClicked", _adNetworkType, _adUnitPrice);
}

void LoggedNotifier::OnClosed(EAdNetworkType _adNetworkType, EAdUnitPrice _adUnitPrice) {
    LogEvent("OnClosed", _adNetworkType, _adUnitPrice);
}

void LoggedNotifier::LogEvent(const std::string& _event, EAdNetworkType _adNetworkType,
                              EAdUnitPrice _adUnitPrice, const std::string& _tail) const {
    // _tail follows the price name with no "___" between them.
    engine::Log::error(m_notifierName + "___" + _event + "___" + Enums::Name(_adNetworkType) +
                           "___" + Enums::Name(_adUnitPrice) + _tail,
                       engine::LogKind::Routine);
}

} // namespace PellixPlugin::Support
