#pragma once
// The steps of the full platform start-up that the manager drives through the
// platform bridge. The bridge registers itself here; until one does, the manager's
// Init reports the failure and the full platform path stays idle.
#include "engine/core/Math.h"
#include "plugin/PxCallbacks.h"

#include <string>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace PellixPlugin::Platforms {

class IPxStartup {
public:
    virtual ~IPxStartup() = default;

    virtual bool InitPlatform(OnGetInstance _onGetInstance, OnAppTryQuit _onAppTryQuit,
                              const std::string& _pellixAdsAccountId,
                              const std::string& _pellixAdsToken, const std::string& _packageName,
                              bool _isCOPPA, bool _isTest) = 0;
    virtual void SetNotifier(engine::Transform& _objTransformParent, bool _isBannerNotifier,
                             bool _isInterstitialNotifier, bool _isRewardNotifier) = 0;
    virtual void ScenarioInit() = 0;
    virtual void SetNetworksParams(bool _isAdmob, bool _isFacebook, bool _isUnityAds,
                                   bool _isCrossPromotion, bool _isExchange,
                                   bool _isPellixAdvertising) = 0;
    virtual void SetAdUnitData(const std::string& _admobAppId, const std::string& _facebookAppId,
                               engine::GameObject& _objPellixAdsManager) = 0;
    virtual void CreateBannerXml(bool _startAwake, int _gravity, bool _isBackground,
                                 engine::Color _color) = 0;
    virtual void Start() = 0;

    // The registered bridge; null until one registers (and again in a fresh process).
    static IPxStartup* getInstance();
    static void setInstance(IPxStartup* _platform);
};

} // namespace PellixPlugin::Platforms
