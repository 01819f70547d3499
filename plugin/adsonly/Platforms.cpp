/*
 * Chooses the Android implementations behind the platform-neutral ad interfaces and formats store
 * and site links. The support object is shared by the whole process and built lazily by
 * GetPlatformSupport, while GetBannerHeight merely reads it if it is already there.
 */
#include "plugin/adsonly/Platforms.h"

#include "plugin/adsonly/AdmobIdAndroid.h"
#include "plugin/adsonly/LoggedCall.h"
#include "plugin/adsonly/SupportAndroid.h"

#include "engine/core/GameObject.h"
#include "platform/url/UrlOpener.h"

#include <string>

namespace PellixSDKOnlyAdmob {

AdmobPlatform* Platforms::GetPlatformAdmob(engine::GameObject& _objPellixSDKOnlyAdmob,
                                           bool _isTest) {
    // Init runs again on each call, so the identifiers follow the latest _isTest value.
    auto* ids = _objPellixSDKOnlyAdmob.getComponent<Android::AdmobIdAndroid>();
    return ids ? &ids->Init(_isTest) : nullptr;
}

IOnSupport& Platforms::GetPlatformSupport() {
    if (!mi_platformSupport) {
        mi_platformSupport = std::make_unique<Android::SupportAndroid>();
    }
    return *mi_platformSupport;
}

int Platforms::GetBannerHeight() {
    // Asking for the height does not create the support object, so callers that come before
    // GetPlatformSupport get the default.
    if (!mi_platformSupport) {
        return kDefaultBannerHeight;
    }
    // Preset so that a failing host call leaves the default in place.
    int height = kDefaultBannerHeight;
    LoggedCall("host banner height", [&] { height = mi_platformSupport->GetBannerHeight(); });
    return height;
}

std::string Platforms::RateApp(const std::string& _appIdentifier) {
    return "market://details?id=" + _appIdentifier;
}

std::string Platforms::OpenSite(const std::string& _urlSite, const std::string& _appIdentifier) {
    return _urlSite + "/game/" + _appIdentifier;
}

void Platforms::MoreGames(const std::string& _developerName) {
    platform::url::UrlOpener::current().open("market://search?q=pub:" + _developerName);
}

} // namespace PellixSDKOnlyAdmob
