#pragma once
// Picks the platform's ad unit identifiers and support object, and builds the store
// and site links.
#include "plugin/adsonly/AdmobPlatform.h"
#include "plugin/adsonly/IOnSupport.h"

#include "engine/base/ProcessStatic.h"

#include <memory>
#include <string>

namespace engine {
class GameObject;
}

namespace PellixSDKOnlyAdmob {

class Platforms {
public:
    Platforms() = delete;

    // The object's platform identifiers after their Init; null when the object has none.
    static AdmobPlatform* GetPlatformAdmob(engine::GameObject& _objPellixSDKOnlyAdmob,
                                           bool _isTest);
    // Made on the first call, with its host object.
    static IOnSupport& GetPlatformSupport();
    // The support object's value, or 1090 before one exists or when it cannot tell
    // (that is logged).
    static int GetBannerHeight();
    static std::string RateApp(const std::string& _appIdentifier);
    static std::string OpenSite(const std::string& _urlSite, const std::string& _appIdentifier);
    // Opens the maker's page of games in the store.
    static void MoreGames(const std::string& _developerName);

    static constexpr int kDefaultBannerHeight = 1090;

private:
    static inline engine::ProcessStatic<std::unique_ptr<IOnSupport>> mi_platformSupport;
};

} // namespace PellixSDKOnlyAdmob
