/*
 * Declares the requests whose arguments differ between the plug-in and a platform client.
 * Callbacks are the main difference: the client's RewardShow and PopupsShow have no callback
 * parameter, so matching an answer to its caller is left to the bridge. Colours, likewise, arrive
 * here as engine values and reach the client as text.
 */
#pragma once
// The platform bridge's operations that take the plug-in's own types (callbacks,
// scene objects, colours) and turn them into what a platform client sends.
#include "engine/base/Math.h"
#include "plugin/PxCallbacks.h"

#include <string>

namespace engine {
// Declared by name only, which is enough because both types are used here just by reference.
class GameObject;
class Transform;
} // namespace engine

namespace PellixPlugin::Platforms {

class IPxPlatform {
public:
    virtual ~IPxPlatform() = default;

    // False when the bridge already has a client.
    virtual bool InitPlatform(OnGetInstance _onGetInstance, OnAppTryQuit _onAppTryQuit,
                              const std::string& _pellixAdsAccountId,
                              const std::string& _pellixAdsToken, const std::string& _packageName,
                              bool _isCOPPA, bool _isTest) = 0;
    virtual void SetNotifier(engine::Transform& _objTransformParent, bool _isBannerNotifier,
                             bool _isInterstitialNotifier, bool _isRewardNotifier) = 0;
    // Only the application ids are arguments; the ad unit ids are read from the data component on
    // the given object.
    virtual void SetAdUnitData(const std::string& _admobAppId, const std::string& _facebookAppId,
                               engine::GameObject& _objPellixAdsManager) = 0;
    virtual void CreateBannerXml(bool _startAwake, int _gravity, bool _isBackground,
                                 engine::Color _color) = 0;
    virtual void BannerSetBackgroundColor(engine::Color _color) = 0;
    virtual void RewardShow(bool _isShowIgnore, Support::OnRewardedNotifier _onRewardedNotifier,
                            const std::string& _key, const std::string& _value) = 0;
    // The three forms differ in their number of buttons: yes, then no, then later. The parameter
    // text has no place in the client's PopupsShow.
    virtual void PopupsShow(OnPopupsShow _onPopupsShow, const std::string& _callBackPopupsParams,
                            const std::string& _title, const std::string& _mess,
                            const std::string& _butYes) = 0;
    virtual void PopupsShow(OnPopupsShow _onPopupsShow, const std::string& _callBackPopupsParams,
                            const std::string& _title, const std::string& _mess,
                            const std::string& _butYes, const std::string& _butNo) = 0;
    virtual void PopupsShow(OnPopupsShow _onPopupsShow, const std::string& _callBackPopupsParams,
                            const std::string& _title, const std::string& _mess,
                            const std::string& _butYes, const std::string& _butNo,
                            const std::string& _butLaiter) = 0;
    // The client interfaces have no counterpart for these three; the link forms come from
    // IAdUnitData and differ by platform.
    virtual void RateApp() = 0;
    virtual void OpenSite(const std::string& _urlYourSite) = 0;
    virtual void MoreGames(const std::string& _DeveloperName) = 0;
};

} // namespace PellixPlugin::Platforms
