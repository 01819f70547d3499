/*
 * Answers the support calls without a host library. The quit request is answered inside the call
 * itself, while the pop-up forms keep the callback in the base class, where OnPopupsShow uses it.
 */
#include "plugin/adsonly/SupportiOS.h"

#include "plugin/adsonly/Platforms.h"

namespace PellixSDKOnlyAdmob::iOS {

int SupportiOS::GetBannerHeight() {
    return Platforms::kDefaultBannerHeight;
}

void SupportiOS::ToastShow(int, const std::string&) {}

void SupportiOS::PopupsShow(PellixPlugin::Platforms::OnPopupsShow _onPopupsShow, const std::string&,
                            const std::string&, const std::string&, const std::string&) {
    // The button count makes no difference here: the three forms keep just the callback, and a
    // newer one replaces the older.
    mDel_onPopupsShow = std::move(_onPopupsShow);
}

void SupportiOS::PopupsShow(PellixPlugin::Platforms::OnPopupsShow _onPopupsShow, const std::string&,
                            const std::string&, const std::string&, const std::string&,
                            const std::string&) {
    mDel_onPopupsShow = std::move(_onPopupsShow);
}

void SupportiOS::PopupsShow(PellixPlugin::Platforms::OnPopupsShow _onPopupsShow, const std::string&,
                            const std::string&, const std::string&, const std::string&,
                            const std::string&, const std::string&) {
    mDel_onPopupsShow = std::move(_onPopupsShow);
}

// No dialog on iOS: the answer is "exit".
void SupportiOS::AppTryQuit(int) {
    // Runs before AppTryQuit returns, so SetCallback must come first; with no callback set,
    // nothing happens.
    OnAppTryQuit(1);
}

} // namespace PellixSDKOnlyAdmob::iOS
