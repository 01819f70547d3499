/*
 * Declares a client that faces two ways: engine code calls it through ClientCallbacks, and the
 * host side calls it through HostProxy. Requests go out through one static host object, which the
 * constructor sets. Some requests have their outcome delivered separately, as a callback that
 * enters through invoke, so callers can't expect it as a return value.
 */
#pragma once
// The Android client: a proxy of the host interface "com.pellixads.pellixplugin.IOnHostSDK"
// around the host-side plug-in "com.pellixads.pellixplugin.PellixSDK", whose methods
// it calls by name with the arguments in the contract's order. The host side calls
// back "OnGetInstance", "OnPopupsShow" and "OnAppTryQuit".
#include "plugin/platforms/ClientCallbacks.h"

#include "engine/base/ProcessStatic.h"
#include "platform/host/HostObject.h"
#include "platform/host/HostProxy.h"

#include <string>

namespace PellixPlugin::Platforms::Android {

// Both bases are needed: ClientCallbacks gives the operations and the callback handlers, HostProxy
// makes the object something the host side can hold and call.
class ClientAndroid : public ClientCallbacks, public platform::host::HostProxy {
public:
    // Starts the host-side plug-in with the current activity and this proxy; an
    // unknown host class or a refusal raises HostError.
    ClientAndroid(const std::string& _pellixAdsAccountId, const std::string& _pellixAdsToken,
                  const std::string& _packageName, bool _isCOPPA, bool _isTest);

    // Returns the object's AdUnitsAndroid component, the same type that the dummy client uses.
    Support::AdUnitData* GetAdUnitData(engine::GameObject& _objPellixAdsManager) override;
    // The ids are passed on in exactly this order; as they share one type, the compiler won't
    // notice two that are swapped.
    void AddNetworkAdmobData(const std::string& _admobAppId, const std::string& _admobBannerLow,
                             const std::string& _admobBannerMedium,
                             const std::string& _admobBannerHigh,
                             const std::string& _admobInterstitialLow,
                             const std::string& _admobInterstitialMedium,
                             const std::string& _admobInterstitialHigh,
                             const std::string& _admobRewardLow) override;
    void AddNetworkFacebookData(const std::string& _facebookAppId,
                                const std::string& _facebookBannerLow,
                                const std::string& _facebookBannerMedium,
                                const std::string& _facebookBannerHigh,
                                const std::string& _facebookInterstitialLow,
                                const std::string& _facebookInterstitialMedium,
                                const std::string& _facebookInterstitialHigh,
                                const std::string& _facebookRewardLow) override;
    void AddNetworkUnityAdsData(const std::string& _unityGameId) override;
    // _gravity is a bare number that reaches the host unchanged, without a check against
    // BannerGravity.
    void CreateBannerXml(bool _startAwake, int _gravity, bool _isBackground,
                         const std::string& _color) override;
    void BannerSetBackgroundColor(const std::string& _color) override;
    void RewardShow(bool _isShowIgnore, const std::string& _key,
                    const std::string& _value) override;
    // Returns nothing: the user's choice comes back through the host callback "OnPopupsShow" with
    // a number.
    void PopupsShow(const std::string& _title, const std::string& _mess,
                    const std::string& _butYes) override;
    void PopupsShow(const std::string& _title, const std::string& _mess, const std::string& _butYes,
                    const std::string& _butNo) override;
    void PopupsShow(const std::string& _title, const std::string& _mess, const std::string& _butYes,
                    const std::string& _butNo, const std::string& _butLaiter) override;
    // Each call makes and registers a new proxy, which lives as long as the returned pointer; keep
    // that pointer while events are wanted.
    std::unique_ptr<IOnNotifier> JoinNotifier(Support::Notifier& _notifierClient,
                                              Support::Enums::EAdUnitType _adUnitType) override;

    void ScenarioInit() override;
    // The flags cross to the host by position, so a new network has to be added on both sides in
    // the same place.
    void SetNetworksParams(bool _isAdmob, bool _isFacebook, bool _isUnityAds,
                           bool _isCrossPromotion, bool _isExchange,
                           bool _isPellixAdvertising) override;
    void Start() override;
    void ApplicationPause(bool _isPause) override;
    void BannerShow() override;
    void BannerHide() override;
    // Sent to the host as the enumerator's number.
    void BannerSetGravity(BannerGravity _gravity) override;
    void BannerSetBackground(bool _isShow) override;
    // Unlike the other operations on the host object, this one uses the result of its call, so it
    // needs the host's answer before it can return.
    float BannerGetHeight() override;
    void InterstitialSetPeriodShow(int _periodShow) override;
    void InterstitialShow() override;
    void ToastShow(int _showTime, const std::string& _message) override;
    // Only asks; the answer arrives as the host callback "OnAppTryQuit" and goes on to
    // OnAppTryQuit below.
    void AppTryQuit(int _systemLanguage) override;
    // The quit dialog's answer goes to the bridge.
    void OnAppTryQuit(int _answer) override;
    void AppQuit() override;

    // The host side's callbacks by name.
    platform::host::HostValue invoke(const std::string& method,
                                     const platform::host::HostArgs& args) override;

    // The host-side plug-in that "Init" returned.
    static inline engine::ProcessStatic<platform::host::HostObject> mc_pellixSdk;
};

} // namespace PellixPlugin::Platforms::Android
