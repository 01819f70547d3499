#pragma once
// The plug-in's door for the game: the designer's configuration of the plug-in and
// every operation a game calls (banner, interstitial, rewarded video, toast, pop-ups,
// store links, quit). The game-facing operations are served by the ad-network-only
// manager; Init / OnGetInstance start the full platform path instead.
#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "plugin/PxCallbacks.h"
#include "plugin/adsonly/PxRewards.h"

#include <cstdint>
#include <string>

namespace PellixPlugin::Support {

class PxManager : public engine::Component {
public:
    enum class BannerGravity : int32_t {
        Top = 0,
        Bottom = 1,
        TopLeft = 2,
        TopRight = 3,
        BottomLeft = 4,
        BottomRight = 5
    };
    using delegateLoadingStatus = ::PellixSDKOnlyAdmob::PxRewards::delegateLoadingStatus;

    // --- designer configuration, read by the full platform start-up
    bool m_isTesting = false;
    bool m_isCOPPA = false;
    std::string m_pellixAdsAccountId; // secret: never logged
    std::string m_pellixAdsToken;     // secret: never logged
    std::string m_admobAppId;
    std::string m_facebookAppId;
    bool m_isAdmob = false;
    bool m_isFacebook = false;
    bool m_isUnityAds = false;
    bool m_isPellixAdvertising = false;
    bool m_isCrossPromotion = false;
    bool m_isExchange = false;
    bool m_bannerStartAwake = false;
    bool m_bannerIsBackgraund = false;
    engine::Color m_bannerBackgraungColor{};
    BannerGravity m_bannerGravity = BannerGravity::Bottom;
    bool m_isBannerNotifier = false;
    bool m_isInterstitialNotifier = false;
    bool m_isRewardNotifier = false;

    // --- operations for the game
    void BannerShow();
    void BannerHide();
    float BannerGetHeight();
    void InterstitialShow();
    bool RewardAddLoadingStatus(delegateLoadingStatus _onLoadingStatus);
    void RewardRemoveLoadingStatus();
    void RewardShow(OnRewardedNotifier _onRewardedNotifier, const std::string& _key,
                    const std::string& _value);
    // Shows even inside the rewarded-video show period.
    void RewardShowIgnore(OnRewardedNotifier _onRewardedNotifier, const std::string& _key,
                          const std::string& _value);
    void ToastShow(int _showTime, const std::string& _message);
    void PopupsShow(Platforms::OnPopupsShow _onPopupsShow, const std::string& _callBackParams,
                    const std::string& _title, const std::string& _mess,
                    const std::string& _butYes);
    void PopupsShow(Platforms::OnPopupsShow _onPopupsShow, const std::string& _callBackParams,
                    const std::string& _title, const std::string& _mess, const std::string& _butYes,
                    const std::string& _butNo);
    void PopupsShow(Platforms::OnPopupsShow _onPopupsShow, const std::string& _callBackParams,
                    const std::string& _title, const std::string& _mess, const std::string& _butYes,
                    const std::string& _butNo, const std::string& _butLaiter);
    void RateApp();
    void OpenSite();
    void MoreGames();
    void AppTryQuit();
    void AppQuit();

    // --- full platform start-up
    void Init(Platforms::OnAppTryQuit _onAppTryQuit);
    // The host-side plug-in is ready: hand it the configuration and start it.
    void OnGetInstance();
};

} // namespace PellixPlugin::Support
