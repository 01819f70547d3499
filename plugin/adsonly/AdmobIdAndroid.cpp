#include "plugin/adsonly/AdmobIdAndroid.h"

namespace PellixSDKOnlyAdmob::Android {

AdmobPlatform& AdmobIdAndroid::Init(bool _isTest) {
    if (_isTest) {
        // The ad network's published Android sample identifiers.
        UseTestIds(
            "ca-app-pub-3940256099942544~3347511713", "ca-app-pub-3940256099942544/6300978111",
            "ca-app-pub-3940256099942544/1033173712", "ca-app-pub-3940256099942544/5224354917");
    }
    return *this;
}

} // namespace PellixSDKOnlyAdmob::Android
