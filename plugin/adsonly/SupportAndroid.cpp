/*
 * Forwards toasts, pop-ups and quit dialogs to a host support object and takes the answers back
 * through invoke. A pop-up request stores its callback in the base class and then calls the host
 * method by name; the button number returns as "OnPopupsShow" and reaches the base handler, which
 * uses up that callback. The quit dialog takes the same path, but with the callback set earlier
 * through SetCallback.
 */
#include "plugin/adsonly/SupportAndroid.h"

#include "platform/host/HostBridge.h"
#include "platform/host/HostPlayer.h"

namespace PellixSDKOnlyAdmob::Android {

using platform::host::HostArgs;
using platform::host::HostBridge;
using platform::host::HostObject;
using platform::host::HostPlayer;
using platform::host::HostValue;

SupportAndroid::SupportAndroid() : HostProxy(kSupportInterface) {
    const HostObject activity =
        HostBridge::getStatic<HostObject>(HostPlayer::kClassName, HostPlayer::kCurrentActivity);
    // The host object receives this proxy as its listener, so its answers arrive in invoke.
    mc_support = HostBridge::create(kSupportClass, activity, *this);
}

int SupportAndroid::GetBannerHeight() {
    return mc_support.call<int32_t>("GetBannerHeight");
}

void SupportAndroid::ToastShow(int _showTime, const std::string& _message) {
    mc_support.call("ToastShow", _showTime, _message);
}

void SupportAndroid::PopupsShow(PellixPlugin::Platforms::OnPopupsShow _onPopupsShow,
                                const std::string&, const std::string& _title,
                                const std::string& _mess, const std::string& _butYes) {
    // Stored before the host call, so that an answer arriving during the call already finds its
    // callback. There is one slot: a second pop-up replaces a callback still waiting.
    mDel_onPopupsShow = std::move(_onPopupsShow);
    mc_support.call("PopupsShow", _title, _mess, _butYes);
}

void SupportAndroid::PopupsShow(PellixPlugin::Platforms::OnPopupsShow _onPopupsShow,
                                const std::string&, const std::string& _title,
                                const std::string& _mess, const std::string& _butYes,
                                const std::string& _butNo) {
    mDel_onPopupsShow = std::move(_onPopupsShow);
    mc_support.call("PopupsShow", _title, _mess, _butYes, _butNo);
}

void SupportAndroid::PopupsShow(PellixPlugin::Platforms::OnPopupsShow _onPopupsShow,
                                const std::string&, const std::string& _title,
                                const std::string& _mess, const std::string& _butYes,
                                const std::string& _butNo, const std::string& _butLaiter) {
    mDel_onPopupsShow = std::move(_onPopupsShow);
    mc_support.call("PopupsShow", _title, _mess, _butYes, _butNo, _butLaiter);
}

void SupportAndroid::AppTryQuit(int _systemLanguage) {
    mc_support.call("AppTryQuitShow", _systemLanguage);
}

// Host callbacks are matched by exact name, with the number as argument 0. Names not handled here
// go on to HostProxy.
HostValue SupportAndroid::invoke(const std::string& method, const HostArgs& args) {
    if (method == "OnPopupsShow") {
        OnPopupsShow(platform::host::hostArg<int32_t>(args, 0));
        return {};
    }
    if (method == "OnAppTryQuit") {
        OnAppTryQuit(platform::host::hostArg<int32_t>(args, 0));
        return {};
    }
    return HostProxy::invoke(method, args);
}

} // namespace PellixSDKOnlyAdmob::Android
