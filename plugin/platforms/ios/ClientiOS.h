#pragma once
// The iOS client: the iOS native side is reached through its own entry points, so the
// host operations do nothing here. The native side calls the four static Native_
// entry points back.
#include "plugin/platforms/SilentClient.h"

#include "engine/base/ProcessStatic.h"

#include <string>

namespace PellixPlugin::Platforms::iOS {

class ClientiOS : public SilentClient {
public:
    ClientiOS();
    ~ClientiOS() override;
    ClientiOS(const ClientiOS&) = delete;
    ClientiOS& operator=(const ClientiOS&) = delete;

    // The AdUnitsiOS component of the object.
    Support::AdUnitData* GetAdUnitData(engine::GameObject& _objPellixAdsManager) override;
    std::unique_ptr<IOnNotifier> JoinNotifier(Support::Notifier& _notifierClient,
                                              Support::Enums::EAdUnitType _adUnitType) override;

    // --- called by the iOS native side
    // Reach the bridge through the stored client; nothing before one exists.
    static void Native_OnGetInstance();
    static void Native_OnPopupsShow(int _butClick);
    // Only writes ">> >> >> " and the answer to the error log.
    static void Native_OnAppTryQuit(int _answer);
    static void Native_OnRewarded(bool _isRewarded, const std::string& _key,
                                  const std::string& _value);

    // The live client; null before one is made and once it is gone.
    static inline engine::ProcessStatic<ClientiOS*> mc_pellixSdk{nullptr};
};

} // namespace PellixPlugin::Platforms::iOS
