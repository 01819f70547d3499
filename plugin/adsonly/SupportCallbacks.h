#pragma once
// What every support object does with the host side's answers: the quit callback stays
// for every later quit dialog; the one open pop-up's callback is answered once.
#include "plugin/adsonly/IOnSupport.h"

namespace PellixSDKOnlyAdmob {

class SupportCallbacks : public IOnSupport {
public:
    void SetCallback(PellixPlugin::Platforms::OnAppTryQuit _onAppTryQuit) override;
    // Calls the stored pop-up callback with (empty text, _butClick) and clears it.
    void OnPopupsShow(int _butClick) override;
    void OnAppTryQuit(int _answer) override;

    PellixPlugin::Platforms::OnAppTryQuit mDel_onAppTryQuit;
    // Empty when no pop-up is open.
    PellixPlugin::Platforms::OnPopupsShow mDel_onPopupsShow;
};

} // namespace PellixSDKOnlyAdmob
