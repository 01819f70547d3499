#include "plugin/adsonly/IPxAdUnitType.h"

#include "plugin/adsonly/PellixSDKOnlyAdmob.h"

#include "engine/core/Log.h"

#include <string>

namespace PellixSDKOnlyAdmob {

platform::ads::AdRequest IPxAdUnitType::CreateAdRequest() const {
    return platform::ads::AdRequest::Builder()
        .tagForChildDirectedTreatment(PellixSDKOnlyAdmob::s_isCOPPA())
        .build();
}

AdmobPlatform* IPxAdUnitType::AdUnitIds() {
    PellixSDKOnlyAdmob* manager = PellixSDKOnlyAdmob::getInstance();
    return manager ? manager->mc_admobPlatform : nullptr;
}

void IPxAdUnitType::LogError(std::string_view _what, const char* _error) {
    engine::Log::error(std::string(_what) + " failed: " + _error);
}

} // namespace PellixSDKOnlyAdmob
