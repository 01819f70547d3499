#pragma once
// What the platform bridge reads of the ad unit data: every ad unit id of the Admob
// and Facebook networks by price, the Unity Ads game id, and the store link forms.
#include <string>

namespace PellixPlugin::Support {

class IAdUnitData {
public:
    virtual ~IAdUnitData() = default;

    virtual std::string GetAdmobBannerLow() const = 0;
    virtual std::string GetAdmobBannerMedium() const = 0;
    virtual std::string GetAdmobBannerHigh() const = 0;
    virtual std::string GetAdmobInterstitialLow() const = 0;
    virtual std::string GetAdmobInterstitialMedium() const = 0;
    virtual std::string GetAdmobInterstitialHigh() const = 0;
    virtual std::string GetAdmobRewardLow() const = 0;
    virtual std::string GetFacebookBannerLow() const = 0;
    virtual std::string GetFacebookBannerMedium() const = 0;
    virtual std::string GetFacebookBannerHigh() const = 0;
    virtual std::string GetFacebookInterstitialLow() const = 0;
    virtual std::string GetFacebookInterstitialMedium() const = 0;
    virtual std::string GetFacebookInterstitialHigh() const = 0;
    virtual std::string GetFacebookRewardLow() const = 0;
    virtual std::string GetUnityGameId() const = 0;

    virtual std::string GetStoreIdentifier() const = 0;
    virtual void SetStoreIdentifier(const std::string& _storeIdentifier) = 0;
    virtual std::string GetUrlRate() const = 0;
    virtual std::string GetUrlSite(const std::string& _urlYourSite) const = 0;
    virtual std::string GetUrlMoreGames(const std::string& _DeveloperName) const = 0;
};

} // namespace PellixPlugin::Support
