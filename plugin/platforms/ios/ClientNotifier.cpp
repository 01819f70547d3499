/*
 * Implements the notifier interface with empty handlers, so an event passed to it goes no further.
 */
#include "plugin/platforms/ios/ClientNotifier.h"

namespace PellixPlugin::Platforms::iOS {

// The ad unit type is unnamed because nothing is registered by type here.
ClientNotifier::ClientNotifier(Support::Notifier& _notifierClient, Support::Enums::EAdUnitType)
    : mc_notifierClient(&_notifierClient) {}

void ClientNotifier::OnLoaded(int, int) {}

void ClientNotifier::OnFailedToLoad(int, int, const std::string&) {}

void ClientNotifier::OnShowing(int, int) {}

void ClientNotifier::OnClicked(int, int) {}

void ClientNotifier::OnClosed(int, int) {}

void ClientNotifier::OnRewarded(int, int, bool, const std::string&, const std::string&) {}

} // namespace PellixPlugin::Platforms::iOS
