/*
 * Declares the calls that pass through the bridge with the same arguments on both sides. Control
 * runs both ways: most methods send a request to the host, while OnGetInstance and OnAppTryQuit
 * carry its calls back.
 */
#pragma once
// The host operations that the bridge and its platform clients share unchanged, and
// the host side's ready and quit-answer callbacks.
#include "plugin/PxManager.h"

#include <string>

namespace PellixPlugin::Platforms {

class IPlatformClientExtra {
public:
    using BannerGravity = Support::PxManager::BannerGravity;

    // Virtual, so that a client can be deleted through a pointer to this base.
    virtual ~IPlatformClientExtra() = default;

    virtual void OnGetInstance() = 0;
    virtual void ScenarioInit() = 0;
    virtual void SetNetworksParams(bool _isAdmob, bool _isFacebook, bool _isUnityAds,
                                   bool _isCrossPromotion, bool _isExchange,
                                   bool _isPellixAdvertising) = 0;
    virtual void Start() = 0;
    virtual void ApplicationPause(bool _isPause) = 0;
    virtual void BannerShow() = 0;
    virtual void BannerHide() = 0;
    virtual void BannerSetGravity(BannerGravity _gravity) = 0;
    virtual void BannerSetBackground(bool _isShow) = 0;
    // The one operation here that returns a result; the others are void.
    virtual float BannerGetHeight() = 0;
    virtual void InterstitialSetPeriodShow(int _periodShow) = 0;
    virtual void InterstitialShow() = 0;
    virtual void ToastShow(int _showTime, const std::string& _message) = 0;
    // Returns no answer itself; the host reports the user's choice through OnAppTryQuit.
    virtual void AppTryQuit(int _systemLanguage) = 0;
    virtual void OnAppTryQuit(int _answer) = 0;
    virtual void AppQuit() = 0;
};

} // namespace PellixPlugin::Platforms
