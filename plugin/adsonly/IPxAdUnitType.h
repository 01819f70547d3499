#pragma once
// What every ad unit of the pools has: its price index, its load status and the ad
// requests it sends, tagged for child-directed treatment as the manager says.
#include "platform/ads/AdRequest.h"
#include "plugin/adsonly/LoggedCall.h"
#include "plugin/adsonly/PxBanners.h"

#include <string_view>
#include <utility>

namespace PellixSDKOnlyAdmob {

class AdmobPlatform;

class IPxAdUnitType {
public:
    virtual ~IPxAdUnitType() = default;

    platform::ads::AdRequest CreateAdRequest() const;

    // The unit's price index: 0 low, 1 medium, 2 high.
    int m_index = 0;
    PxBanners::AdUnitLoadStatus me_adUnitLoadStatus = PxBanners::AdUnitLoadStatus::none;

protected:
    // The manager's ad unit identifiers; null before a manager is registered.
    static AdmobPlatform* AdUnitIds();
    // Runs an SDK call; an error it raises is logged and true is returned.
    template <class F> static bool Failed(std::string_view _what, F&& _call) {
        return !LoggedCall(_what, std::forward<F>(_call));
    }
};

} // namespace PellixSDKOnlyAdmob
