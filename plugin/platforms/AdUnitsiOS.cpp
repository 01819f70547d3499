/*
 * Builds the links from the designer's identifier: with "123" the rate link ends in "/app/id123".
 */
#include "plugin/platforms/AdUnitsiOS.h"

namespace PellixPlugin::Main {

std::string AdUnitsiOS::GetStoreIdentifier() const {
    return m_storeIdentifier;
}

std::string AdUnitsiOS::GetUrlRate() const {
    // The first piece must be a std::string, because two character pointers cannot be joined with
    // +.
    return std::string("itms-apps://") + kStoreHost + "/app/id" + GetStoreIdentifier();
}

std::string AdUnitsiOS::GetUrlSite(const std::string& _urlYourSite) const {
    return _urlYourSite + "/ios/" + GetStoreIdentifier();
}

std::string AdUnitsiOS::GetUrlMoreGames(const std::string&) const {
    return {};
}

} // namespace PellixPlugin::Main
