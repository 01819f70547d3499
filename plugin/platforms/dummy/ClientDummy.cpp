/*
 * Supplies the few answers that a platform without a host still has to give: the ad unit
 * component, a fixed banner height and no notifier.
 */
#include "plugin/platforms/dummy/ClientDummy.h"

#include "plugin/platforms/AdUnitsAndroid.h"

#include "engine/core/GameObject.h"

namespace PellixPlugin::Platforms::Dummy {

Support::AdUnitData* ClientDummy::GetAdUnitData(engine::GameObject& _objPellixAdsManager) {
    return _objPellixAdsManager.getComponent<Main::AdUnitsAndroid>();
}

float ClientDummy::BannerGetHeight() {
    return kBannerHeight;
}

std::unique_ptr<IOnNotifier> ClientDummy::JoinNotifier(Support::Notifier& _notifierClient,
                                                       Support::Enums::EAdUnitType _adUnitType) {
    // Inside this class the name means the static method, so this is a call and creates no object.
    ClientNotifier(_notifierClient, _adUnitType);
    return nullptr;
}

void ClientDummy::ClientNotifier(Support::Notifier&, Support::Enums::EAdUnitType) {}

} // namespace PellixPlugin::Platforms::Dummy
