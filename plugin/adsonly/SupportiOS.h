#pragma once
// The iOS support object: no host library; the banner height is fixed, toasts are not
// shown, and the quit dialog answers "exit" at once.
#include "plugin/adsonly/SupportCallbacks.h"

#include "platform/host/HostObject.h"

#include <string>

namespace PellixSDKOnlyAdmob::iOS {

class SupportiOS : public SupportCallbacks {
public:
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

    // No host object on iOS; stays empty.
    platform::host::HostObject mc_support;
};

} // namespace PellixSDKOnlyAdmob::iOS
