/*
 * Forwards the plug-in's operations to a host-side object by method name and receives the host's
 * callbacks through invoke. The constructor must run first, because it fills the static
 * mc_pellixSdk that the forwarding methods call on. In the other direction the host names a
 * callback, and invoke unpacks its arguments and passes them to the matching method. Ad events
 * don't come this way: JoinNotifier makes a separate proxy for them.
 */
#include "plugin/platforms/android/ClientAndroid.h"

#include "plugin/platforms/AdUnitsAndroid.h"
#include "plugin/platforms/PxPlatform.h"
#include "plugin/platforms/Utils.h"
#include "plugin/platforms/android/ClientNotifier.h"

#include "engine/core/GameObject.h"
#include "platform/host/HostBridge.h"

namespace PellixPlugin::Platforms::Android {

using platform::host::HostArgs;
using platform::host::HostBridge;
using platform::host::HostObject;
using platform::host::HostValue;
using Support::Utils;

// The HostProxy base is built first with the interface name, so the body can already hand this
// object to the host side as an IOnHostSDK. The host gets a reference to this client, which
// therefore has to stay alive as long as callbacks can arrive.
ClientAndroid::ClientAndroid(const std::string& _pellixAdsAccountId,
                             const std::string& _pellixAdsToken, const std::string& _packageName,
                             bool _isCOPPA, bool _isTest)
    : HostProxy(Utils::IOnHostSDK) {
    // Read before "Init" because the activity is its first argument.
    const HostObject activity = HostBridge::getStatic<HostObject>(
        Utils::EnginePlayer, platform::host::HostPlayer::kCurrentActivity);
    // The handle is assigned only after "Init" returns, so a callback that runs during "Init" must
    // not rely on mc_pellixSdk. The member is static: constructing another client replaces the
    // handle for the earlier one too.
    mc_pellixSdk = HostBridge::callStatic<HostObject>(Utils::PellixSDK, "Init", activity, *this,
                                                      _pellixAdsAccountId, _pellixAdsToken,
                                                      _packageName, _isCOPPA, _isTest);
}

// Looks up the Android component type; the caller sees it only as its AdUnitData base.
Support::AdUnitData* ClientAndroid::GetAdUnitData(engine::GameObject& _objPellixAdsManager) {
    return _objPellixAdsManager.getComponent<Main::AdUnitsAndroid>();
}

void ClientAndroid::AddNetworkAdmobData(
    const std::string& _admobAppId, const std::string& _admobBannerLow,
    const std::string& _admobBannerMedium, const std::string& _admobBannerHigh,
    const std::string& _admobInterstitialLow, const std::string& _admobInterstitialMedium,
    const std::string& _admobInterstitialHigh, const std::string& _admobRewardLow) {
    // The host method gets its arguments by position, so this order has to match the host's
    // parameter list, not just the names here.
    mc_pellixSdk.call("AddNetworkAdmobData", _admobAppId, _admobBannerLow, _admobBannerMedium,
                      _admobBannerHigh, _admobInterstitialLow, _admobInterstitialMedium,
                      _admobInterstitialHigh, _admobRewardLow);
}

void ClientAndroid::AddNetworkFacebookData(
    const std::string& _facebookAppId, const std::string& _facebookBannerLow,
    const std::string& _facebookBannerMedium, const std::string& _facebookBannerHigh,
    const std::string& _facebookInterstitialLow, const std::string& _facebookInterstitialMedium,
    const std::string& _facebookInterstitialHigh, const std::string& _facebookRewardLow) {
    mc_pellixSdk.call("AddNetworkFacebookData", _facebookAppId, _facebookBannerLow,
                      _facebookBannerMedium, _facebookBannerHigh, _facebookInterstitialLow,
                      _facebookInterstitialMedium, _facebookInterstitialHigh, _facebookRewardLow);
}

void ClientAndroid::AddNetworkUnityAdsData(const std::string& _unityGameId) {
    mc_pellixSdk.call("AddNetworkUnityAdsData", _unityGameId);
}

void ClientAndroid::CreateBannerXml(bool _startAwake, int _gravity, bool _isBackground,
                                    const std::string& _color) {
    // The gravity goes over as a plain number here, whereas BannerSetGravity starts from the
    // enumeration.
    mc_pellixSdk.call("CreateBannerXml", _startAwake, _gravity, _isBackground, _color);
}

void ClientAndroid::BannerSetBackgroundColor(const std::string& _color) {
    mc_pellixSdk.call("BannerSetBackgroundColor", _color);
}

void ClientAndroid::RewardShow(bool _isShowIgnore, const std::string& _key,
                               const std::string& _value) {
    mc_pellixSdk.call("RewardShow", _isShowIgnore, _key, _value);
}

void ClientAndroid::PopupsShow(const std::string& _title, const std::string& _mess,
                               const std::string& _butYes) {
    // The three overloads call one host method name, so the number of strings is what tells them
    // apart: three here, then four, then five.
    mc_pellixSdk.call("PopupsShow", _title, _mess, _butYes);
}

void ClientAndroid::PopupsShow(const std::string& _title, const std::string& _mess,
                               const std::string& _butYes, const std::string& _butNo) {
    mc_pellixSdk.call("PopupsShow", _title, _mess, _butYes, _butNo);
}

void ClientAndroid::PopupsShow(const std::string& _title, const std::string& _mess,
                               const std::string& _butYes, const std::string& _butNo,
                               const std::string& _butLaiter) {
    mc_pellixSdk.call("PopupsShow", _title, _mess, _butYes, _butNo, _butLaiter);
}

std::unique_ptr<IOnNotifier> ClientAndroid::JoinNotifier(Support::Notifier& _notifierClient,
                                                         Support::Enums::EAdUnitType _adUnitType) {
    // The caller owns the returned proxy. It keeps a pointer to _notifierClient, so the notifier
    // has to outlive it.
    return std::make_unique<ClientNotifier>(_notifierClient, _adUnitType);
}

void ClientAndroid::ScenarioInit() {
    mc_pellixSdk.call("ScenarioInit");
}

void ClientAndroid::SetNetworksParams(bool _isAdmob, bool _isFacebook, bool _isUnityAds,
                                      bool _isCrossPromotion, bool _isExchange,
                                      bool _isPellixAdvertising) {
    mc_pellixSdk.call("SetNetworksParams", _isAdmob, _isFacebook, _isUnityAds, _isCrossPromotion,
                      _isExchange, _isPellixAdvertising);
}

void ClientAndroid::Start() {
    mc_pellixSdk.call("Start");
}

void ClientAndroid::ApplicationPause(bool _isPause) {
    mc_pellixSdk.call("ApplicationPause", _isPause);
}

void ClientAndroid::BannerShow() {
    mc_pellixSdk.call("BannerShow");
}

void ClientAndroid::BannerHide() {
    mc_pellixSdk.call("BannerHide");
}

void ClientAndroid::BannerSetGravity(BannerGravity _gravity) {
    // An enumeration class has no host counterpart, so its number is sent; renumbering
    // BannerGravity would change what the host side receives.
    mc_pellixSdk.call("BannerSetGravity", static_cast<int32_t>(_gravity));
}

void ClientAndroid::BannerSetBackground(bool _isShow) {
    mc_pellixSdk.call("BannerSetBackground", _isShow);
}

float ClientAndroid::BannerGetHeight() {
    // The template argument names the type in which the host's result is read, so it must agree
    // with the host method's return type.
    return mc_pellixSdk.call<float>("BannerGetHeight");
}

void ClientAndroid::InterstitialSetPeriodShow(int _periodShow) {
    mc_pellixSdk.call("InterstitialSetPeriodShow", _periodShow);
}

void ClientAndroid::InterstitialShow() {
    mc_pellixSdk.call("InterstitialShow");
}

void ClientAndroid::ToastShow(int _showTime, const std::string& _message) {
    mc_pellixSdk.call("ToastShow", _showTime, _message);
}

void ClientAndroid::AppTryQuit(int _systemLanguage) {
    mc_pellixSdk.call("AppTryQuit", _systemLanguage);
}

// Hands the answer to the PxPlatform singleton instead of handling it in the client.
void ClientAndroid::OnAppTryQuit(int _answer) {
    PxPlatform::getInstance().OnAppTryQuit(_answer);
}

void ClientAndroid::AppQuit() {
    mc_pellixSdk.call("AppQuit");
}

// Names are compared exactly, including case. The handled callbacks have no result, so each branch
// returns an empty HostValue.
HostValue ClientAndroid::invoke(const std::string& method, const HostArgs& args) {
    if (method == "OnGetInstance") {
        OnGetInstance();
        return {};
    }
    // The host's single argument is read as a 32-bit integer: a call "OnPopupsShow" with the
    // argument 2 becomes OnPopupsShow(2).
    if (method == "OnPopupsShow") {
        OnPopupsShow(platform::host::hostArg<int32_t>(args, 0));
        return {};
    }
    if (method == "OnAppTryQuit") {
        OnAppTryQuit(platform::host::hostArg<int32_t>(args, 0));
        return {};
    }
    // A name that isn't handled above is left to the base class, so a new callback needs its own
    // branch before this line.
    return HostProxy::invoke(method, args);
}

} // namespace PellixPlugin::Platforms::Android
