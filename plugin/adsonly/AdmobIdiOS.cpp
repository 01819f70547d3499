#include "plugin/adsonly/AdmobIdiOS.h"

namespace PellixSDKOnlyAdmob::iOS {

AdmobPlatform& AdmobIdiOS::Init(bool _isTest) {
    if (_isTest) {
        // The ad network's published iOS sample identifiers.
        UseTestIds(
            "ca-app-pub-3940256099942544~1458002511", "ca-app-pub-3940256099942544/2934735716",
            "ca-app-pub-3940256099942544/4411468910", "ca-app-pub-3940256099942544/1712485313");
    }
    return *this;
}

} // namespace PellixSDKOnlyAdmob::iOS
