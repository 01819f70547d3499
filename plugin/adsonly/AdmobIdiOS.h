#pragma once
// The iOS ad unit identifiers; in test mode the ad network's published iOS test
// identifiers.
#include "plugin/adsonly/AdmobPlatform.h"

namespace PellixSDKOnlyAdmob::iOS {

class AdmobIdiOS : public AdmobPlatform {
public:
    AdmobPlatform& Init(bool _isTest) override;
};

} // namespace PellixSDKOnlyAdmob::iOS
