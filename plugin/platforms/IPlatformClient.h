#pragma once
// One platform's client of the host-side plug-in: the shared host operations plus
// those whose arguments the bridge prepares (ad unit ids, colour texts, pop-up texts),
// and the join of a notifier component to the host side's ad events.
#include "plugin/platforms/Enums.h"
#include "plugin/platforms/IOnNotifier.h"
#include "plugin/platforms/IPlatformClientExtra.h"

#include <memory>
#include <string>

namespace engine {
class GameObject;
}

namespace PellixPlugin::Support {
class AdUnitData;
class Notifier;
} // namespace PellixPlugin::Support

namespace PellixPlugin::Platforms {

class IPlatformClient : public IPlatformClientExtra {
public:
    // The platform's ad unit data component on the object; null when it has none.
    virtual Support::AdUnitData* GetAdUnitData(engine::GameObject& _objPellixAdsManager) = 0;
    virtual void AddNetworkAdmobData(
        const std::string& _admobAppId, const std::string& _admobBannerLow,
        const std::string& _admobBannerMedium, const std::string& _admobBannerHigh,
        const std::string& _admobInterstitialLow, const std::string& _admobInterstitialMedium,
        const std::string& _admobInterstitialHigh, const std::string& _admobRewardLow) = 0;
    virtual void AddNetworkFacebookData(
        const std::string& _facebookAppId, const std::string& _facebookBannerLow,
        const std::string& _facebookBannerMedium, const std::string& _facebookBannerHigh,
        const std::string& _facebookInterstitialLow, const std::string& _facebookInterstitialMedium,
        const std::string& _facebookInterstitialHigh, const std::string& _facebookRewardLow) = 0;
    virtual void AddNetworkUnityAdsData(const std::string& _unityGameId) = 0;
    virtual void CreateBannerXml(bool _startAwake, int _gravity, bool _isBackground,
                                 const std::string& _color) = 0;
    virtual void BannerSetBackgroundColor(const std::string& _color) = 0;
    virtual void RewardShow(bool _isShowIgnore, const std::string& _key,
                            const std::string& _value) = 0;
    virtual void PopupsShow(const std::string& _title, const std::string& _mess,
                            const std::string& _butYes) = 0;
    virtual void PopupsShow(const std::string& _title, const std::string& _mess,
                            const std::string& _butYes, const std::string& _butNo) = 0;
    virtual void PopupsShow(const std::string& _title, const std::string& _mess,
                            const std::string& _butYes, const std::string& _butNo,
                            const std::string& _butLaiter) = 0;
    virtual void OnPopupsShow(int _butClick) = 0;

    // The platform's ClientNotifier for the notifier component, which keeps it; null
    // when the platform delivers no ad events.
    virtual std::unique_ptr<IOnNotifier> JoinNotifier(Support::Notifier& _notifierClient,
                                                      Support::Enums::EAdUnitType _adUnitType) = 0;
};

} // namespace PellixPlugin::Platforms
