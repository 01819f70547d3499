#pragma once
// The simulated ad network: how each ad unit answers (the policy), the screen density
// for banner sizes, injected failures of SDK calls, the record of loads, and the ads
// on screen, which the window backend draws as overlays and the player closes or
// clicks through here.
#include "engine/base/ProcessStatic.h"
#include "platform/ads/AdFailure.h"
#include "platform/ads/AdPolicy.h"
#include "platform/ads/AdRequest.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::ads {

class BannerView;
class FullScreenAd;

// SDK calls whose failure can be injected.
enum class SdkCall { Initialize, CreateBanner, CreateInterstitial, Load, Show, Hide, Destroy };

struct LoadRecord {
    std::string adUnitId;
    AdRequest request;
    double time;
};

class AdNetwork {
public:
    AdNetwork() = delete;

    static void setPolicy(AdPolicy policy) { s_policy = std::move(policy); }
    static const AdPolicy& policy() { return s_policy; }
    // Shortcuts that change one part of the policy.
    static void setUnitPolicy(const std::string& adUnitId, UnitPolicy policy);
    static void setDefaultPolicy(UnitPolicy policy);

    // Density of the screen, pixels per dp; 2 (a 720 x 1280 phone) unless set.
    static void setScreenDensity(float density) { s_density = density; }
    static float screenDensity() { return s_density; }

    // The next `times` calls of that kind raise AdSdkError.
    static void failNextCall(SdkCall call, int times = 1);
    // Used by the SDK classes at the start of each call.
    static void checkCall(SdkCall call, std::string_view what);

    // The failure a load of that unit ends with now; empty when it fills.
    static std::optional<AdFailure> loadOutcome(const std::string& adUnitId);
    static void recordLoad(const std::string& adUnitId, const AdRequest& request);
    static const std::vector<LoadRecord>& loads() { return s_loads; }

    // --- ads on screen
    // The top-most full-screen ad on screen; null when none.
    static FullScreenAd* shownAd();
    static bool closeShownAd(bool watchedToEnd = true);
    static bool clickShownAd();
    // Banners that are loaded and shown, oldest first.
    static std::vector<const BannerView*> visibleBanners();
    // Clicks the newest visible banner; false when none.
    static bool clickBanner();

    // --- bookkeeping of the SDK classes
    static void addBanner(BannerView& banner);
    static void removeBanner(const BannerView& banner);
    static void addShown(FullScreenAd& ad);
    static void removeShown(const FullScreenAd& ad);

private:
    static inline engine::ProcessStatic<AdPolicy> s_policy;
    static inline engine::ProcessStatic<float> s_density{2.0f};
    static inline engine::ProcessStatic<std::map<SdkCall, int>> s_failures;
    static inline engine::ProcessStatic<std::vector<LoadRecord>> s_loads;
    static inline engine::ProcessStatic<std::vector<BannerView*>> s_banners;
    static inline engine::ProcessStatic<std::vector<FullScreenAd*>> s_shown;
};

} // namespace platform::ads
