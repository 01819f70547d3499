#pragma once
// The small host-side support library as the manager sees it: banner height, toasts,
// pop-ups with one to three buttons and the quit dialog, whose answers come back later.
#include "plugin/PxCallbacks.h"

#include <string>

namespace PellixSDKOnlyAdmob {

class IOnSupport {
public:
    virtual ~IOnSupport() = default;

    virtual int GetBannerHeight() = 0;
    // The callback that receives every later quit dialog answer.
    virtual void SetCallback(PellixPlugin::Platforms::OnAppTryQuit _onAppTryQuit) = 0;
    virtual void ToastShow(int _showTime, const std::string& _message) = 0;
    virtual void PopupsShow(PellixPlugin::Platforms::OnPopupsShow _onPopupsShow,
                            const std::string& _callBackParams, const std::string& _title,
                            const std::string& _mess, const std::string& _butYes) = 0;
    virtual void PopupsShow(PellixPlugin::Platforms::OnPopupsShow _onPopupsShow,
                            const std::string& _callBackParams, const std::string& _title,
                            const std::string& _mess, const std::string& _butYes,
                            const std::string& _butNo) = 0;
    virtual void PopupsShow(PellixPlugin::Platforms::OnPopupsShow _onPopupsShow,
                            const std::string& _callBackParams, const std::string& _title,
                            const std::string& _mess, const std::string& _butYes,
                            const std::string& _butNo, const std::string& _butLaiter) = 0;
    virtual void AppTryQuit(int _systemLanguage) = 0;
    // The button that closed the open pop-up.
    virtual void OnPopupsShow(int _butClick) = 0;
    // The quit dialog's answer: below 0 escape, 0 continue, above 0 exit.
    virtual void OnAppTryQuit(int _answer) = 0;
};

} // namespace PellixSDKOnlyAdmob
