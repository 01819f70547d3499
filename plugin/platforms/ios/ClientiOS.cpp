/*
 * Lets static native entry points reach the current client object. The constructor publishes the
 * object in mc_pellixSdk, the entry points look it up there, and the destructor withdraws it.
 */
#include "plugin/platforms/ios/ClientiOS.h"

#include "plugin/platforms/AdUnitsiOS.h"
#include "plugin/platforms/ios/ClientNotifier.h"

#include "engine/core/GameObject.h"

namespace PellixPlugin::Platforms::iOS {

ClientiOS::ClientiOS() {
    mc_pellixSdk = this;
}

ClientiOS::~ClientiOS() {
    // Clears the pointer only if it is still this client's: when A is made, then B, destroying A
    // leaves B in place.
    if (mc_pellixSdk == this) {
        mc_pellixSdk = nullptr;
    }
}

Support::AdUnitData* ClientiOS::GetAdUnitData(engine::GameObject& _objPellixAdsManager) {
    return _objPellixAdsManager.getComponent<Main::AdUnitsiOS>();
}

std::unique_ptr<IOnNotifier> ClientiOS::JoinNotifier(Support::Notifier& _notifierClient,
                                                     Support::Enums::EAdUnitType _adUnitType) {
    return std::make_unique<ClientNotifier>(_notifierClient, _adUnitType);
}

void ClientiOS::Native_OnGetInstance() {
    if (mc_pellixSdk) {
        mc_pellixSdk->OnGetInstance();
    }
}

void ClientiOS::Native_OnPopupsShow(int _butClick) {
    if (mc_pellixSdk) {
        mc_pellixSdk->OnPopupsShow(_butClick);
    }
}

// Needs no live client, as it only logs.
void ClientiOS::Native_OnAppTryQuit(int _answer) {
    LogAppTryQuit(_answer);
}

void ClientiOS::Native_OnRewarded(bool, const std::string&, const std::string&) {}

} // namespace PellixPlugin::Platforms::iOS
