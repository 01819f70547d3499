#include "plugin/adsonly/SupportCallbacks.h"

#include <utility>

namespace PellixSDKOnlyAdmob {

void SupportCallbacks::SetCallback(PellixPlugin::Platforms::OnAppTryQuit _onAppTryQuit) {
    mDel_onAppTryQuit = std::move(_onAppTryQuit);
}

void SupportCallbacks::OnPopupsShow(int _butClick) {
    if (!mDel_onPopupsShow) {
        return;
    }
    // Cleared before the call, so the callback may open the next pop-up.
    auto onPopupsShow = std::exchange(mDel_onPopupsShow, nullptr);
    onPopupsShow("", _butClick);
}

void SupportCallbacks::OnAppTryQuit(int _answer) {
    if (mDel_onAppTryQuit) {
        mDel_onAppTryQuit(_answer);
    }
}

} // namespace PellixSDKOnlyAdmob
