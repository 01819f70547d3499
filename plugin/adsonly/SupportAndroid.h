#pragma once
// The Android support object: a proxy of the host interface
// "com.pellixplugin.support.IOnSupport" around the host support library, which shows
// toasts and dialogs and calls the answers back by name.
#include "plugin/adsonly/SupportCallbacks.h"

#include "platform/host/HostObject.h"
#include "platform/host/HostProxy.h"

#include <string>

namespace PellixSDKOnlyAdmob::Android {

class SupportAndroid : public SupportCallbacks, public platform::host::HostProxy {
public:
    static constexpr const char* kSupportInterface = "com.pellixplugin.support.IOnSupport";
    static constexpr const char* kSupportClass = "com.pellixplugin.support.Support";
    static constexpr const char* kQuitClass = "com.pellixplugin.support.Quit";

    // Creates the host support object with the current activity and this proxy.
    SupportAndroid();

    int GetBannerHeight() override;
    void ToastShow(int _showTime, const std::string& _message) override;
    void PopupsShow(PellixPlugin::Platforms::OnPopupsShow _onPopupsShow,
                    const std::string& _callBackParams, const std::string& _title,
                    const std::string& _mess, const std::string& _butYes) override;
    void PopupsShow(PellixPlugin::Platforms::OnPopupsShow _onPopupsShow,
                    const std::string& _callBackParams, const std::string& _title,
                    const std::string& _mess, const std::string& _butYes,
                    const std::string& _butNo) override;
    void PopupsShow(PellixPlugin::Platforms::OnPopupsShow _onPopupsShow,
                    const std::string& _callBackParams, const std::string& _title,
                    const std::string& _mess, const std::string& _butYes, const std::string& _butNo,
                    const std::string& _butLaiter) override;
    void AppTryQuit(int _systemLanguage) override;

    // The host side's callbacks "OnPopupsShow"(int) and "OnAppTryQuit"(int).
    platform::host::HostValue invoke(const std::string& method,
                                     const platform::host::HostArgs& args) override;

    platform::host::HostObject mc_support;
};

} // namespace PellixSDKOnlyAdmob::Android
