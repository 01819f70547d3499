#pragma once
// The plug-in's working back-end: drives the advertising SDK directly for banners,
// interstitials and rewarded video, retries failed loads after random waits, opens the
// store and site links and runs the quit dialog through the host-side support library.
#include "plugin/PxCallbacks.h"
#include "plugin/adsonly/PxRewards.h"

#include "engine/base/ProcessStatic.h"
#include "engine/core/Component.h"

#include <memory>
#include <string>

namespace PellixSDKOnlyAdmob {

class AdmobPlatform;
class PxBanners;
class PxInters;

class PellixSDKOnlyAdmob : public engine::Component {
public:
    PellixSDKOnlyAdmob();
    ~PellixSDKOnlyAdmob() override;

    static PellixSDKOnlyAdmob* getInstance() { return mc_this; }
    // The child-directed tag of every ad request; false before a manager is registered.
    static bool s_isCOPPA();

    // Registers this manager, makes the support object, initialises the SDK and
    // builds the pools (banners, then interstitials, then rewarded video).
    void Init(PellixPlugin::Platforms::OnAppTryQuit _onAppTryQuit);
    void CreateBanners();
    void CreateInters();
    void CreateReward();

    void BannerShow();
    void BannerHide();
    float GetBannerHeight();
    void InterstitialShow();
    bool AddLoadingStatus(PxRewards::delegateLoadingStatus _onLoadingStatus);
    void RemoveLoadingStatus();
    void RewardShow(bool _isRewardShowIgnory,
                    PellixPlugin::Support::OnRewardedNotifier _onRewardedNotifier,
                    const std::string& _rewardKey, const std::string& _rewardValue);
    void ToastShow(int _showTime, const std::string& _message);
    void PopupsShow(PellixPlugin::Platforms::OnPopupsShow _onPopupsShow,
                    const std::string& _callBackParams, const std::string& _title,
                    const std::string& _mess, const std::string& _butYes);
    void PopupsShow(PellixPlugin::Platforms::OnPopupsShow _onPopupsShow,
                    const std::string& _callBackParams, const std::string& _title,
                    const std::string& _mess, const std::string& _butYes,
                    const std::string& _butNo);
    void PopupsShow(PellixPlugin::Platforms::OnPopupsShow _onPopupsShow,
                    const std::string& _callBackParams, const std::string& _title,
                    const std::string& _mess, const std::string& _butYes, const std::string& _butNo,
                    const std::string& _butLaiter);
    void RateApp();
    void OpenSite();
    void MoreGames();
    // Asks the host side for the quit dialog; its answer goes to Init's callback.
    void AppTryQuit();
    void AppQuit();

    // Retry sequences, started and stopped by name by the pools.
    engine::Sequence IEBannersLoad();
    engine::Sequence IEIntersLoad();
    engine::Sequence IERewardLoad();

    static inline engine::ProcessStatic<PellixSDKOnlyAdmob*> mc_this{nullptr};
    AdmobPlatform* mc_admobPlatform = nullptr;
    std::unique_ptr<PxBanners> mc_banners;
    std::unique_ptr<PxInters> mc_inters;
    std::unique_ptr<PxRewards> mc_rewards;

    // --- designer configuration
    bool m_isTest = false;
    bool m_forChildrenUnder13YearsOld = false;
    bool m_isUseBanners = false;
    bool m_isUseInters = false;
    bool m_isUseReward = false;
    float m_showInterPeriod = 0.0f;
    float m_showRewardPeriod = 0.0f;
    std::string m_developerName;
    std::string m_urlSite;
};

} // namespace PellixSDKOnlyAdmob
