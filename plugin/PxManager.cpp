/*
 * Forwards the game's operations to the registered AdsOnly manager through onAdsOnly, and
 * separately starts the full platform through PxPlatform. The forwarding calls read none of this
 * component's configuration fields; Init and OnGetInstance do. Init passes PxPlatform a callback
 * that leads to OnGetInstance, which hands over the remaining settings and finishes with Start.
 */
#include "plugin/PxManager.h"

#include "engine/app/Application.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/world/World.h"
#include "plugin/adsonly/PellixSDKOnlyAdmob.h"
#include "plugin/platforms/PxPlatform.h"

#include <type_traits>

namespace PellixPlugin::Support {
namespace {

using AdsOnly = ::PellixSDKOnlyAdmob::PellixSDKOnlyAdmob;

// Runs `call` on the registered ad-network-only manager and passes its result back;
// before one is registered the request does not apply and gives an empty result.
template <class Call> auto onAdsOnly(Call call) {
    using Result = std::invoke_result_t<Call, AdsOnly&>;
    // The instance is looked up on every call and not kept, because a manager clears its
    // registration in its destructor and a stored pointer would then dangle.
    AdsOnly* adsOnly = AdsOnly::getInstance();
    if constexpr (std::is_void_v<Result>) {
        if (adsOnly) {
            call(*adsOnly);
        }
    } else {
        // Result{} is value-initialised, so without a manager BannerGetHeight gives 0.0f and
        // RewardAddLoadingStatus gives false.
        return adsOnly ? call(*adsOnly) : Result{};
    }
}

} // namespace

void PxManager::BannerShow() {
    onAdsOnly([](AdsOnly& a) { a.BannerShow(); });
}

void PxManager::BannerHide() {
    onAdsOnly([](AdsOnly& a) { a.BannerHide(); });
}

float PxManager::BannerGetHeight() {
    return onAdsOnly([](AdsOnly& a) { return a.GetBannerHeight(); });
}

void PxManager::InterstitialShow() {
    onAdsOnly([](AdsOnly& a) { a.InterstitialShow(); });
}

// False also comes back when the manager exists but has no rewarded pool; the callback is then
// dropped.
bool PxManager::RewardAddLoadingStatus(delegateLoadingStatus _onLoadingStatus) {
    return onAdsOnly([&](AdsOnly& a) { return a.AddLoadingStatus(std::move(_onLoadingStatus)); });
}

void PxManager::RewardRemoveLoadingStatus() {
    onAdsOnly([](AdsOnly& a) { a.RemoveLoadingStatus(); });
}

// Passes false for the manager's _isRewardShowIgnory. A manager without a usable rewarded pool
// answers the notifier with false, but with no manager registered the lambda is skipped and the
// notifier is not called.
void PxManager::RewardShow(OnRewardedNotifier _onRewardedNotifier, const std::string& _key,
                           const std::string& _value) {
    onAdsOnly(
        [&](AdsOnly& a) { a.RewardShow(false, std::move(_onRewardedNotifier), _key, _value); });
}

void PxManager::RewardShowIgnore(OnRewardedNotifier _onRewardedNotifier, const std::string& _key,
                                 const std::string& _value) {
    onAdsOnly(
        [&](AdsOnly& a) { a.RewardShow(true, std::move(_onRewardedNotifier), _key, _value); });
}

void PxManager::ToastShow(int _showTime, const std::string& _message) {
    onAdsOnly([&](AdsOnly& a) { a.ToastShow(_showTime, _message); });
}

void PxManager::PopupsShow(Platforms::OnPopupsShow _onPopupsShow,
                           const std::string& _callBackParams, const std::string& _title,
                           const std::string& _mess, const std::string& _butYes) {
    onAdsOnly([&](AdsOnly& a) {
        a.PopupsShow(std::move(_onPopupsShow), _callBackParams, _title, _mess, _butYes);
    });
}

void PxManager::PopupsShow(Platforms::OnPopupsShow _onPopupsShow,
                           const std::string& _callBackParams, const std::string& _title,
                           const std::string& _mess, const std::string& _butYes,
                           const std::string& _butNo) {
    onAdsOnly([&](AdsOnly& a) {
        a.PopupsShow(std::move(_onPopupsShow), _callBackParams, _title, _mess, _butYes, _butNo);
    });
}

void PxManager::PopupsShow(Platforms::OnPopupsShow _onPopupsShow,
                           const std::string& _callBackParams, const std::string& _title,
                           const std::string& _mess, const std::string& _butYes,
                           const std::string& _butNo, const std::string& _butLaiter) {
    onAdsOnly([&](AdsOnly& a) {
        a.PopupsShow(std::move(_onPopupsShow), _callBackParams, _title, _mess, _butYes, _butNo,
                     _butLaiter);
    });
}

void PxManager::RateApp() {
    onAdsOnly([](AdsOnly& a) { a.RateApp(); });
}

void PxManager::OpenSite() {
    onAdsOnly([](AdsOnly& a) { a.OpenSite(); });
}

void PxManager::MoreGames() {
    onAdsOnly([](AdsOnly& a) { a.MoreGames(); });
}

// The answer goes to the callback that the AdsOnly manager received in its own Init; the one given
// to Init below goes to PxPlatform instead.
void PxManager::AppTryQuit() {
    onAdsOnly([](AdsOnly& a) { a.AppTryQuit(); });
}

void PxManager::AppQuit() {
    onAdsOnly([](AdsOnly& a) { a.AppQuit(); });
}

// The lambda captures this, so the component must still exist when PxPlatform calls it.
void PxManager::Init(Platforms::OnAppTryQuit _onAppTryQuit) {
    Platforms::PxPlatform& platform = Platforms::PxPlatform::getInstance();
    if (!platform.InitPlatform([this] { OnGetInstance(); }, std::move(_onAppTryQuit),
                               m_pellixAdsAccountId, m_pellixAdsToken,
                               world().application().identifier(), m_isCOPPA, m_isTesting)) {
        engine::Log::error("InitPlatform = ERROR");
    }
}

// Start stays last so that the platform begins with its notifiers, networks, ids and banner layout
// already handed over.
void PxManager::OnGetInstance() {
    Platforms::PxPlatform& platform = Platforms::PxPlatform::getInstance();
    platform.SetNotifier(transform(), m_isBannerNotifier, m_isInterstitialNotifier,
                         m_isRewardNotifier);
    platform.ScenarioInit();
    // Six bools in a row compile in any order, and this order differs from the header's fields:
    // cross-promotion and exchange come before Pellix advertising.
    platform.SetNetworksParams(m_isAdmob, m_isFacebook, m_isUnityAds, m_isCrossPromotion,
                               m_isExchange, m_isPellixAdvertising);
    platform.SetAdUnitData(m_admobAppId, m_facebookAppId, gameObject());
    // The gravity crosses as its enumerator's number, for example Bottom as 1, so renumbering
    // BannerGravity changes what the platform receives.
    platform.CreateBannerXml(m_bannerStartAwake, static_cast<int>(m_bannerGravity),
                             m_bannerIsBackgraund, m_bannerBackgraungColor);
    platform.Start();
}

} // namespace PellixPlugin::Support
