/*
 * Connects ad units to the registered manager: the child-directed tag is read anew for each
 * request, and the ids come from its mc_admobPlatform.
 */
#include "plugin/adsonly/IPxAdUnitType.h"

#include "plugin/adsonly/PellixSDKOnlyAdmob.h"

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

} // namespace PellixSDKOnlyAdmob
