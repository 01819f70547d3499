/*
 * Builds the store and site links from the running application's own identifier, so no designer
 * field is needed for it. For "com.example.game" the rate link ends in
 * "details?id=com.example.game".
 */
#include "plugin/platforms/AdUnitsAndroid.h"

#include "engine/app/Application.h"
#include "engine/world/World.h"

namespace PellixPlugin::Main {

std::string AdUnitsAndroid::GetStoreIdentifier() const {
    return world().application().identifier();
}

std::string AdUnitsAndroid::GetUrlRate() const {
    return "market://details?id=" + GetStoreIdentifier();
}

std::string AdUnitsAndroid::GetUrlSite(const std::string& _urlYourSite) const {
    // The address should come without a closing slash, or two would stand in a row.
    return _urlYourSite + "/game/" + GetStoreIdentifier();
}

std::string AdUnitsAndroid::GetUrlMoreGames(const std::string& _DeveloperName) const {
    return "market://search?q=pub:" + _DeveloperName;
}

} // namespace PellixPlugin::Main
