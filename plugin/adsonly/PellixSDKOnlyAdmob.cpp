/*
 * Runs the ads-only back-end behind one registered manager, mc_this, which ad units and forwarding
 * calls reach through getInstance. Init must come first: it registers the manager, installs the
 * quit callback, finds the ad unit ids and starts the SDK before a pool is built. Show and load
 * calls then go to the pools, and toasts and dialogs to the support library. Where a call is
 * wrapped in LoggedCall, a raised error becomes a log entry and the game carries on. The three
 * load sequences wait a random time before they ask a pool to load.
 */
#include "plugin/adsonly/PellixSDKOnlyAdmob.h"

#include "plugin/adsonly/AdmobPlatform.h"
#include "plugin/adsonly/LoggedCall.h"
#include "plugin/adsonly/Platforms.h"
#include "plugin/adsonly/PxBanners.h"
#include "plugin/adsonly/PxInters.h"
#include "plugin/adsonly/SupportAndroid.h"

#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/world/World.h"
#include "platform/ads/AdsSdk.h"
#include "platform/host/HostBridge.h"
#include "platform/url/UrlOpener.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

namespace PellixSDKOnlyAdmob {
namespace {

// The language code handed to the quit dialog: the position in this list, or its
// length for a language the host side has no dialog text for.
int LanguageCode(std::string_view _language) {
    // English gives 0, Russian 1, Arabic 13, and a language not listed gives 14. Reordering the
    // entries changes the codes, and adding one also shifts the code for unlisted languages.
    constexpr std::array<std::string_view, 14> kLanguages = {
        "English",    "Russian", "Ukrainian", "German", "French",  "Spanish", "Italian",
        "Portuguese", "Chinese", "Japanese",  "Korean", "Turkish", "Polish",  "Arabic"};
    const auto found = std::find(kLanguages.begin(), kLanguages.end(), _language);
    return static_cast<int>(found - kLanguages.begin());
}

} // namespace

// Constructor and destructor are defined here, where PxBanners and PxInters are complete types;
// the header only forward-declares them, and unique_ptr needs the full type to delete its object.
PellixSDKOnlyAdmob::PellixSDKOnlyAdmob() = default;

PellixSDKOnlyAdmob::~PellixSDKOnlyAdmob() {
    // Only the registered manager clears the pointer, so destroying an older one after a newer
    // one's Init leaves the newer one registered.
    if (mc_this == this) {
        mc_this = nullptr;
    }
}

bool PellixSDKOnlyAdmob::s_isCOPPA() {
    return mc_this && mc_this->m_forChildrenUnder13YearsOld;
}

void PellixSDKOnlyAdmob::Init(PellixPlugin::Platforms::OnAppTryQuit _onAppTryQuit) {
    // Registration comes first because ad units find their ids and the child-directed flag through
    // mc_this.
    mc_this = this;
    world().screen().setSleepTimeout(engine::Screen::kNeverSleep);
    // Without the host's support library the ads go on, without its dialogs.
    LoggedCall("host support library",
               [&] { Platforms::GetPlatformSupport().SetCallback(std::move(_onAppTryQuit)); });
    // Must be set before a pool is built, since ad units read it through the manager. When it is
    // null, Init ends without starting the SDK.
    mc_admobPlatform = Platforms::GetPlatformAdmob(gameObject(), m_isTest);
    if (!mc_admobPlatform) {
        engine::Log::error("_PellixSDKOnlyAdmob has no ad unit identifiers");
        return;
    }
    platform::ads::AdsSdk::setiOSAppPauseOnBackground(true);
    // An SDK that cannot start leaves the game without ads: no pool is built.
    if (LoggedCall("ads SDK initialisation",
                   [&] { platform::ads::AdsSdk::initialize(mc_admobPlatform->GetAdmobAppID()); })) {
        LoggedCall("ad pools", [&] { CreateBanners(); });
    }
}

// Each of the three Create steps either builds its own pool or, when its format is switched off,
// passes to the next. With banners off and interstitials on, this call builds mc_inters and does
// not itself reach CreateReward.
void PellixSDKOnlyAdmob::CreateBanners() {
    if (m_isUseBanners) {
        mc_banners = std::make_unique<PxBanners>();
    } else {
        CreateInters();
    }
}

void PellixSDKOnlyAdmob::CreateInters() {
    if (m_isUseInters) {
        mc_inters = std::make_unique<PxInters>();
    } else {
        CreateReward();
    }
}

void PellixSDKOnlyAdmob::CreateReward() {
    if (m_isUseReward) {
        mc_rewards = std::make_unique<PxRewards>();
    }
}

void PellixSDKOnlyAdmob::BannerShow() {
    if (m_isUseBanners && mc_banners) {
        LoggedCall("banner show", [this] { mc_banners->Show(); });
    }
}

void PellixSDKOnlyAdmob::BannerHide() {
    if (m_isUseBanners && mc_banners) {
        LoggedCall("banner hide", [this] { mc_banners->Hide(); });
    }
}

// Gives 0 when banners are switched off or the pool is not built. Unlike show and hide, this call
// has no LoggedCall around it, so an error would reach the caller.
float PellixSDKOnlyAdmob::GetBannerHeight() {
    return m_isUseBanners && mc_banners ? mc_banners->GetBannerHeight() : 0.0f;
}

void PellixSDKOnlyAdmob::InterstitialShow() {
    if (m_isUseInters && mc_inters) {
        LoggedCall("interstitial show", [this] { mc_inters->Show(); });
    }
}

bool PellixSDKOnlyAdmob::AddLoadingStatus(PxRewards::delegateLoadingStatus _onLoadingStatus) {
    return mc_rewards && mc_rewards->AddLoadingStatus(std::move(_onLoadingStatus));
}

void PellixSDKOnlyAdmob::RemoveLoadingStatus() {
    if (mc_rewards) {
        mc_rewards->RemoveLoadingStatus();
    }
}

void PellixSDKOnlyAdmob::RewardShow(bool _isRewardShowIgnory,
                                    PellixPlugin::Support::OnRewardedNotifier _onRewardedNotifier,
                                    const std::string& _rewardKey,
                                    const std::string& _rewardValue) {
    if (m_isUseReward && mc_rewards) {
        LoggedCall("rewarded video show", [&] {
            mc_rewards->Show(_isRewardShowIgnory, std::move(_onRewardedNotifier), _rewardKey,
                             _rewardValue);
        });
    } else if (_onRewardedNotifier) {
        // With no usable pool the notifier gets false together with the caller's own key and
        // value, before RewardShow returns.
        _onRewardedNotifier(false, _rewardKey, _rewardValue);
    }
}

void PellixSDKOnlyAdmob::ToastShow(int _showTime, const std::string& _message) {
    LoggedCall("toast", [&] { Platforms::GetPlatformSupport().ToastShow(_showTime, _message); });
}

void PellixSDKOnlyAdmob::PopupsShow(PellixPlugin::Platforms::OnPopupsShow _onPopupsShow,
                                    const std::string& _callBackParams, const std::string& _title,
                                    const std::string& _mess, const std::string& _butYes) {
    LoggedCall("pop-up", [&] {
        Platforms::GetPlatformSupport().PopupsShow(std::move(_onPopupsShow), _callBackParams,
                                                   _title, _mess, _butYes);
    });
}

void PellixSDKOnlyAdmob::PopupsShow(PellixPlugin::Platforms::OnPopupsShow _onPopupsShow,
                                    const std::string& _callBackParams, const std::string& _title,
                                    const std::string& _mess, const std::string& _butYes,
                                    const std::string& _butNo) {
    LoggedCall("pop-up", [&] {
        Platforms::GetPlatformSupport().PopupsShow(std::move(_onPopupsShow), _callBackParams,
                                                   _title, _mess, _butYes, _butNo);
    });
}

void PellixSDKOnlyAdmob::PopupsShow(PellixPlugin::Platforms::OnPopupsShow _onPopupsShow,
                                    const std::string& _callBackParams, const std::string& _title,
                                    const std::string& _mess, const std::string& _butYes,
                                    const std::string& _butNo, const std::string& _butLaiter) {
    LoggedCall("pop-up", [&] {
        Platforms::GetPlatformSupport().PopupsShow(std::move(_onPopupsShow), _callBackParams,
                                                   _title, _mess, _butYes, _butNo, _butLaiter);
    });
}

// The link is built from the app identifier in mc_admobPlatform, which is null until Init has
// found the identifiers; until then the call does nothing.
void PellixSDKOnlyAdmob::RateApp() {
    if (mc_this && mc_admobPlatform) {
        platform::url::UrlOpener::current().open(
            Platforms::RateApp(mc_admobPlatform->GetAppIdentifier()));
    }
}

void PellixSDKOnlyAdmob::OpenSite() {
    if (mc_this && mc_admobPlatform) {
        platform::url::UrlOpener::current().open(
            Platforms::OpenSite(m_urlSite, mc_admobPlatform->GetAppIdentifier()));
    }
}

void PellixSDKOnlyAdmob::MoreGames() {
    if (mc_this) {
        Platforms::MoreGames(m_developerName);
    }
}

void PellixSDKOnlyAdmob::AppTryQuit() {
    // True means that the request went out without an error, not that the player has answered. If
    // it raised one, no answer can be expected, so the game quits directly.
    const bool asked = LoggedCall("quit dialog", [this] {
        Platforms::GetPlatformSupport().AppTryQuit(
            LanguageCode(world().application().systemLanguage()));
    });
    if (!asked) {
        AppQuit();
    }
}

void PellixSDKOnlyAdmob::AppQuit() {
    // Quitting goes on without the host side's farewell.
    LoggedCall("host quit object",
               [] { platform::host::HostBridge::create(Android::SupportAndroid::kQuitClass); });
    world().application().quit();
}

engine::Sequence PellixSDKOnlyAdmob::IEBannersLoad() {
    co_await engine::WaitSeconds{engine::Random::range(10.0f, 21.0f)};
    // The pool is checked after the wait of 10 to 21 seconds, so the test reflects the moment of
    // loading and not the start of the sequence.
    if (mc_banners) {
        LoggedCall("banner load", [this] { mc_banners->BannerViewInit(); });
    }
}

engine::Sequence PellixSDKOnlyAdmob::IEIntersLoad() {
    co_await engine::WaitSeconds{engine::Random::range(21.0f, 34.0f)};
    if (mc_inters) {
        LoggedCall("interstitial load", [this] { mc_inters->InterViewInit(); });
    }
}

engine::Sequence PellixSDKOnlyAdmob::IERewardLoad() {
    // Both bounds are integers here, so the wait is a whole number of seconds, for example 63,
    // converted to float for WaitSeconds.
    co_await engine::WaitSeconds{static_cast<float>(engine::Random::range(50, 80))};
    if (mc_rewards) {
        LoggedCall("rewarded video load", [this] { mc_rewards->Load(); });
    }
}

} // namespace PellixSDKOnlyAdmob
