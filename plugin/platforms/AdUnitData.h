/*
 * Holds the ad unit ids as public text fields and hands them out through the IAdUnitData getters.
 * The platform bridge can so read them without knowing which platform variant it has. The class
 * leaves the three link methods of the interface undefined, so only a derived class that supplies
 * them can be created.
 */
#pragma once
// The designer's ad unit ids of one platform, on the manager's scene object; the
// platform variants add the store link forms.
#include "engine/core/Component.h"
#include "plugin/platforms/IAdUnitData.h"

#include <string>

namespace PellixPlugin::Support {

class AdUnitData : public engine::Component, public IAdUnitData {
public:
    // The getters return copies, so a caller's text stays as it was when a field changes later. An
    // id left blank comes back as an empty text, with no check here.
    std::string GetAdmobBannerLow() const override { return m_admobBannerLow; }
    std::string GetAdmobBannerMedium() const override { return m_admobBannerMedium; }
    std::string GetAdmobBannerHigh() const override { return m_admobBannerHigh; }
    std::string GetAdmobInterstitialLow() const override { return m_admobInterstitialLow; }
    std::string GetAdmobInterstitialMedium() const override { return m_admobInterstitialMedium; }
    std::string GetAdmobInterstitialHigh() const override { return m_admobInterstitialHigh; }
    // Rewarded video has one price level per network, unlike banners and interstitials with three.
    std::string GetAdmobRewardLow() const override { return m_admobRewardLow; }
    std::string GetFacebookBannerLow() const override { return m_facebookBannerLow; }
    std::string GetFacebookBannerMedium() const override { return m_facebookBannerMedium; }
    std::string GetFacebookBannerHigh() const override { return m_facebookBannerHigh; }
    std::string GetFacebookInterstitialLow() const override { return m_facebookInterstitialLow; }
    std::string GetFacebookInterstitialMedium() const override {
        return m_facebookInterstitialMedium;
    }
    std::string GetFacebookInterstitialHigh() const override { return m_facebookInterstitialHigh; }
    std::string GetFacebookRewardLow() const override { return m_facebookRewardLow; }
    std::string GetUnityGameId() const override { return m_unityGameId; }

    // No store identifier unless the platform has one.
    std::string GetStoreIdentifier() const override;
    // Ignores its argument in this class; a variant that keeps an identifier must override it to
    // accept one.
    void SetStoreIdentifier(const std::string& _storeIdentifier) override;

    // --- designer configuration
    std::string m_admobBannerLow;
    std::string m_admobBannerMedium;
    std::string m_admobBannerHigh;
    std::string m_admobInterstitialLow;
    std::string m_admobInterstitialMedium;
    std::string m_admobInterstitialHigh;
    std::string m_admobRewardLow;
    std::string m_facebookBannerLow;
    std::string m_facebookBannerMedium;
    std::string m_facebookBannerHigh;
    std::string m_facebookInterstitialLow;
    std::string m_facebookInterstitialMedium;
    std::string m_facebookInterstitialHigh;
    std::string m_facebookRewardLow;
    std::string m_unityGameId;
};

} // namespace PellixPlugin::Support
