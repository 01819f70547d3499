#pragma once
// The bridge of the full platform path: hands the manager's configuration to the
// host-side plug-in through one platform client and brings its callbacks back (ready,
// pop-up button, quit answer). It exists from class initialisation; its client from
// the first InitPlatform until the process ends.
#include "plugin/platforms/IPlatformClient.h"
#include "plugin/platforms/IPlatformClientExtra.h"
#include "plugin/platforms/IPxPlatform.h"

#include "engine/base/ProcessStatic.h"

#include <memory>
#include <string>

namespace PellixPlugin::Platforms {

class PxPlatform : public IPxPlatform, public IPlatformClientExtra {
public:
    static PxPlatform& getInstance() { return mc_this; }

    // Stores both callbacks; creates the client unless one exists (then false).
    bool InitPlatform(Platforms::OnGetInstance _onGetInstance,
                      Platforms::OnAppTryQuit _onAppTryQuit, const std::string& _pellixAdsAccountId,
                      const std::string& _pellixAdsToken, const std::string& _packageName,
                      bool _isCOPPA, bool _isTest) override;
    // Makes "_PxNotifier" under the parent with one notifier per flag; none, nothing.
    void SetNotifier(engine::Transform& _objTransformParent, bool _isBannerNotifier,
                     bool _isInterstitialNotifier, bool _isRewardNotifier) override;
    void SetAdUnitData(const std::string& _admobAppId, const std::string& _facebookAppId,
                       engine::GameObject& _objPellixAdsManager) override;
    void CreateBannerXml(bool _startAwake, int _gravity, bool _isBackground,
                         engine::Color _color) override;
    void BannerSetBackgroundColor(engine::Color _color) override;
    // The callback waits in the reward notifier, when there is one.
    void RewardShow(bool _isShowIgnore, Support::OnRewardedNotifier _onRewardedNotifier,
                    const std::string& _key, const std::string& _value) override;
    // Dropped while another pop-up is open.
    void PopupsShow(Platforms::OnPopupsShow _onPopupsShow, const std::string& _callBackPopupsParams,
                    const std::string& _title, const std::string& _mess,
                    const std::string& _butYes) override;
    void PopupsShow(Platforms::OnPopupsShow _onPopupsShow, const std::string& _callBackPopupsParams,
                    const std::string& _title, const std::string& _mess, const std::string& _butYes,
                    const std::string& _butNo) override;
    void PopupsShow(Platforms::OnPopupsShow _onPopupsShow, const std::string& _callBackPopupsParams,
                    const std::string& _title, const std::string& _mess, const std::string& _butYes,
                    const std::string& _butNo, const std::string& _butLaiter) override;
    // The host side's pop-up answer: the open pop-up's callback gets its params back.
    void OnPopupsShow(int _butClick);
    void RateApp() override;
    void OpenSite(const std::string& _urlYourSite) override;
    void MoreGames(const std::string& _DeveloperName) override;

    // --- passed to the client unchanged
    void OnGetInstance() override;
    void ScenarioInit() override;
    void SetNetworksParams(bool _isAdmob, bool _isFacebook, bool _isUnityAds,
                           bool _isCrossPromotion, bool _isExchange,
                           bool _isPellixAdvertising) override;
    void Start() override;
    void ApplicationPause(bool _isPause) override;
    void BannerShow() override;
    void BannerHide() override;
    void BannerSetGravity(BannerGravity _gravity) override;
    void BannerSetBackground(bool _isShow) override;
    float BannerGetHeight() override;
    void InterstitialSetPeriodShow(int _periodShow) override;
    void InterstitialShow() override;
    void ToastShow(int _showTime, const std::string& _message) override;
    void AppTryQuit(int _systemLanguage) override;
    void OnAppTryQuit(int _answer) override;
    void AppQuit() override;

    // "#RRGGBB" with two upper-case hex digits per channel; alpha is not written.
    static std::string GetColorConversion(engine::Color _color);
    // A channel in 0..1 as two hex digits; values outside are held at the nearest end.
    static std::string toHEX(float _channel);

    static IPlatformClient* GetPlatformClient() { return mi_platformClient.get(); }
    static Support::AdUnitData* GetAdUnitData() { return m_adUnitData; }

    static constexpr const char* kNotifierObject = "_PxNotifier";

private:
    // The client of the platform the game runs on.
    static std::unique_ptr<IPlatformClient> CreateClient(const std::string& _pellixAdsAccountId,
                                                         const std::string& _pellixAdsToken,
                                                         const std::string& _packageName,
                                                         bool _isCOPPA, bool _isTest);
    template <class Notifier> static void AddNotifier(engine::GameObject& _objNotifier);
    // Opens a pop-up unless one is open or there is no client: stores its callback
    // and params and answers the client to hand the texts to.
    static IPlatformClient* TakePopup(Platforms::OnPopupsShow _onPopupsShow,
                                      const std::string& _callBackPopupsParams);
    static void OpenUrl(const std::string& _url);

    static PxPlatform mc_this;
    static inline engine::ProcessStatic<Platforms::OnGetInstance> mDel_onGetInstance;
    static inline engine::ProcessStatic<Platforms::OnPopupsShow> mDel_onPopupsShow;
    static inline engine::ProcessStatic<std::string> m_callBackPopupsParams;
    static inline engine::ProcessStatic<Platforms::OnAppTryQuit> mDel_onAppTryQuit;
    static inline engine::ProcessStatic<Support::AdUnitData*> m_adUnitData{nullptr};
    static inline engine::ProcessStatic<std::unique_ptr<IPlatformClient>> mi_platformClient;
};

} // namespace PellixPlugin::Platforms
