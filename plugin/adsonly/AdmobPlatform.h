#pragma once
// The ad unit identifiers of one platform: the ad network's application id and the
// banner, interstitial and rewarded ids by price (low, medium, high). The platform
// variants fill in the ad network's test identifiers when asked to.
#include "engine/core/Component.h"

#include <string>

namespace PellixSDKOnlyAdmob {

class AdmobPlatform : public engine::Component {
public:
    // Returns the object itself, ready for use; _isTest swaps in the test identifiers.
    virtual AdmobPlatform& Init(bool _isTest) = 0;
    virtual void SetAdmobAppID(const std::string& _admobAppID);
    virtual void SetAdmobBannersID(const std::string& _bannerLow, const std::string& _bannerMedium,
                                   const std::string& _bannerHigh);
    virtual void SetAdmobIntersID(const std::string& _interLow, const std::string& _interMedium,
                                  const std::string& _interHigh);
    virtual void SetAdmobRewardID(const std::string& _rewardLow);
    virtual std::string GetAppIdentifier() const;
    virtual std::string GetAdmobAppID() const;
    // 1 gives the medium id, 2 the high id, any other index the low id.
    virtual std::string GetAdmobBannerID(int _index) const;
    virtual std::string GetAdmobInterID(int _index) const;
    virtual std::string GetAdmobRewardID() const;

    int GetAdmobBannerCount() const { return 3; }
    int GetAdmobInterCount() const { return 3; }
    int GetAdmobRewardCount() const { return 1; }

    // --- designer configuration
    std::string m_appIdentifier;
    std::string m_admobAppID = "unexpected_platform";
    std::string m_bannerLow;
    std::string m_bannerMedium;
    std::string m_bannerHigh;
    std::string m_interLow;
    std::string m_interMedium;
    std::string m_interHigh;
    std::string m_rewardLow;

protected:
    // The test configuration: the given published ids for the lowest prices, none above.
    void UseTestIds(const std::string& _appId, const std::string& _banner,
                    const std::string& _inter, const std::string& _reward);
};

} // namespace PellixSDKOnlyAdmob
