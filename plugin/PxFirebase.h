#pragma once
// The plug-in's analytics events: the start-up events and the ad events that the ad
// pools report.
#include <string>

class PxFirebase {
public:
    PxFirebase() = delete;

    // The start-up events, sent once on the process's first start.
    static void Init();
    // The user left the application through a banner.
    static void BannerClick();
    // The user left the application through an interstitial.
    static void InterClick();
    // "true" when an interstitial was shown, "false" when none was ready.
    static void InterShow(const std::string& _result);
};
