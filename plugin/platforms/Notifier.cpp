/*
 * Handlers that ignore their event, so a subclass overrides just the ones it needs, plus the
 * setter that gives the notifier its bridge.
 */
#include "plugin/platforms/Notifier.h"

namespace PellixPlugin::Support {

void Notifier::OnLoaded(EAdNetworkType, EAdUnitPrice) {}

void Notifier::OnFailedToLoad(EAdNetworkType, EAdUnitPrice, const std::string&) {}

void Notifier::OnShowing(EAdNetworkType, EAdUnitPrice) {}

void Notifier::OnClicked(EAdNetworkType, EAdUnitPrice) {}

void Notifier::OnClosed(EAdNetworkType, EAdUnitPrice) {}

void Notifier::OnRewarded(EAdNetworkType, EAdUnitPrice, bool, const std::string&,
                          const std::string&) {}

void Notifier::SetClientNotifier(std::unique_ptr<Platforms::IOnNotifier> _clientNotifier) {
    // The move destroys a bridge set earlier; passing null leaves none.
    m_clientNotifier = std::move(_clientNotifier);
}

} // namespace PellixPlugin::Support
