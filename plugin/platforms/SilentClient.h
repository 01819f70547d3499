/*
 * Declares the shared base of clients that have nothing on the host side to forward to, so a
 * derived client writes only the parts that differ on its platform. The overrides here take the
 * same arguments as those of the Android client, which lets calling code use either through
 * ClientCallbacks. GetAdUnitData and JoinNotifier are left to the derived client, since the
 * component to look up and the notifier object to create depend on the platform.
 */
#pragma once
// A platform client without a host-side plug-in to call: every host operation does
// nothing and the banner has no height. The iOS and dummy clients build on it.
#include "plugin/platforms/ClientCallbacks.h"

#include <string>

namespace PellixPlugin::Platforms {

// A derived client may still replace one of these overrides: ClientDummy does so for the banner
// height, while ClientiOS keeps them as they are.
class SilentClient : public ClientCallbacks {
public:
    // The parameters are all strings, so a swapped pair compiles; the order is app id, three
    // banner ids, three interstitial ids, one reward id.
    void AddNetworkAdmobData(const std::string& _admobAppId, const std::string& _admobBannerLow,
                             const std::string& _admobBannerMedium,
                             const std::string& _admobBannerHigh,
                             const std::string& _admobInterstitialLow,
                             const std::string& _admobInterstitialMedium,
                             const std::string& _admobInterstitialHigh,
                             const std::string& _admobRewardLow) override;
    void AddNetworkFacebookData(const std::string& _facebookAppId,
                                const std::string& _facebookBannerLow,
                                const std::string& _facebookBannerMedium,
                                const std::string& _facebookBannerHigh,
                                const std::string& _facebookInterstitialLow,
                                const std::string& _facebookInterstitialMedium,
                                const std::string& _facebookInterstitialHigh,
                                const std::string& _facebookRewardLow) override;
    void AddNetworkUnityAdsData(const std::string& _unityGameId) override;
    void CreateBannerXml(bool _startAwake, int _gravity, bool _isBackground,
                         const std::string& _color) override;
    void BannerSetBackgroundColor(const std::string& _color) override;
    void RewardShow(bool _isShowIgnore, const std::string& _key,
                    const std::string& _value) override;
    // The three overloads differ only in how many button texts follow the message: one, two or
    // three.
    void PopupsShow(const std::string& _title, const std::string& _mess,
                    const std::string& _butYes) override;
    void PopupsShow(const std::string& _title, const std::string& _mess, const std::string& _butYes,
                    const std::string& _butNo) override;
    void PopupsShow(const std::string& _title, const std::string& _mess, const std::string& _butYes,
                    const std::string& _butNo, const std::string& _butLaiter) override;

    void ScenarioInit() override;
    // Six flags of the same type, told apart only by position.
    void SetNetworksParams(bool _isAdmob, bool _isFacebook, bool _isUnityAds,
                           bool _isCrossPromotion, bool _isExchange,
                           bool _isPellixAdvertising) override;
    void Start() override;
    void ApplicationPause(bool _isPause) override;
    void BannerShow() override;
    void BannerHide() override;
    void BannerSetGravity(BannerGravity _gravity) override;
    void BannerSetBackground(bool _isShow) override;
    // 0.
    float BannerGetHeight() override;
    void InterstitialSetPeriodShow(int _periodShow) override;
    void InterstitialShow() override;
    void ToastShow(int _showTime, const std::string& _message) override;
    void AppTryQuit(int _systemLanguage) override;
    void AppQuit() override;
};

} // namespace PellixPlugin::Platforms
