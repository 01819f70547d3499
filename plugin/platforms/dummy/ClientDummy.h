#pragma once
// The client of platforms without a host-side plug-in: host operations do nothing,
// the banner height is a fixed 0.089, and notifiers get no ad events.
#include "engine/base/ProcessStatic.h"
#include "plugin/platforms/SilentClient.h"

namespace PellixPlugin::Platforms::Dummy {

class ClientDummy : public SilentClient {
public:
    static constexpr float kBannerHeight = 0.089f;

    // The AdUnitsAndroid component of the object.
    Support::AdUnitData* GetAdUnitData(engine::GameObject& _objPellixAdsManager) override;
    float BannerGetHeight() override;
    // No ad events to join: null.
    std::unique_ptr<IOnNotifier> JoinNotifier(Support::Notifier& _notifierClient,
                                              Support::Enums::EAdUnitType _adUnitType) override;

    // Stands in for a notifier's host registration; does nothing.
    static void ClientNotifier(Support::Notifier& _notifierClient,
                               Support::Enums::EAdUnitType _adUnitType);

    // There is no host-side plug-in: stays empty.
    static inline engine::ProcessStatic<ClientDummy*> mc_pellixSdk{nullptr};
};

} // namespace PellixPlugin::Platforms::Dummy
