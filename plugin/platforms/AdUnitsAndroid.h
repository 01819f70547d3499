#pragma once
// The Android ad unit ids; the store is reached by the application's package
// identifier through "market:" links.
#include "plugin/platforms/AdUnitData.h"

namespace PellixPlugin::Main {

class AdUnitsAndroid : public Support::AdUnitData {
public:
    // The application's package identifier.
    std::string GetStoreIdentifier() const override;
    std::string GetUrlRate() const override;
    // The site address, then "/game/", then the package identifier.
    std::string GetUrlSite(const std::string& _urlYourSite) const override;
    std::string GetUrlMoreGames(const std::string& _DeveloperName) const override;
};

} // namespace PellixPlugin::Main
