#pragma once
// The Android ad unit identifiers; in test mode the ad network's published Android
// test identifiers.
#include "plugin/adsonly/AdmobPlatform.h"

namespace PellixSDKOnlyAdmob::Android {

class AdmobIdAndroid : public AdmobPlatform {
public:
    AdmobPlatform& Init(bool _isTest) override;
};

} // namespace PellixSDKOnlyAdmob::Android
