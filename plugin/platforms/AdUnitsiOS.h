#pragma once
// The iOS ad unit ids; the store is reached by the designer's App Store id through
// "itms-apps:" links. The App Store has no page of a maker's games to link to.
#include "plugin/platforms/AdUnitData.h"

#include <string>

namespace PellixPlugin::Main {

class AdUnitsiOS : public Support::AdUnitData {
public:
    static constexpr const char* kStoreHost = "apps.apple.com";

    // m_storeIdentifier.
    std::string GetStoreIdentifier() const override;
    std::string GetUrlRate() const override;
    // The site address, then "/ios/", then the store identifier.
    std::string GetUrlSite(const std::string& _urlYourSite) const override;
    // Always the empty text.
    std::string GetUrlMoreGames(const std::string& _DeveloperName) const override;

    // --- designer configuration
    std::string m_storeIdentifier;
};

} // namespace PellixPlugin::Main
