/*
 * Sends the game's ad, pop-up and quit requests to one platform client and brings the answers back
 * to stored callbacks. InitPlatform has to come first: SetNotifier joins its notifiers to the
 * client only if there is one at that moment, and SetAdUnitData does nothing without it.
 * SetAdUnitData in turn fills the pointer that RateApp, OpenSite and MoreGames need. Reward
 * answers travel through NotifierReward, pop-up answers through OnPopupsShow. The class's own data
 * is static, so it is shared by the whole process.
 */
#include "plugin/platforms/PxPlatform.h"

#include "plugin/platforms/AdUnitData.h"
#include "plugin/platforms/NotifierBanner.h"
#include "plugin/platforms/NotifierInterstitial.h"
#include "plugin/platforms/NotifierReward.h"
#include "plugin/platforms/Utils.h"
#include "plugin/platforms/android/ClientAndroid.h"
#include "plugin/platforms/dummy/ClientDummy.h"
#include "plugin/platforms/ios/ClientiOS.h"

#include "engine/app/Application.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/world/World.h"
#include "platform/host/HostBridge.h"
#include "platform/url/UrlOpener.h"

#include <type_traits>

namespace PellixPlugin::Platforms {
namespace {

// Runs `call` on the client and passes its result back; before InitPlatform there is
// no client and the request does not apply.
template <class Call> auto onClient(IPlatformClient* _client, Call call) {
    using Result = std::invoke_result_t<Call, IPlatformClient&>;
    // A void call has no value to fall back on, so it gets its own branch.
    if constexpr (std::is_void_v<Result>) {
        if (_client) {
            call(*_client);
        }
    } else {
        // Without a client the caller gets a value-initialised result, which for a number is zero.
        return _client ? call(*_client) : Result{};
    }
}

} // namespace

// The class declares no data of its own outside its static members, so this object mainly serves
// getInstance and the virtual calls.
PxPlatform PxPlatform::mc_this;

bool PxPlatform::InitPlatform(Platforms::OnGetInstance _onGetInstance,
                              Platforms::OnAppTryQuit _onAppTryQuit,
                              const std::string& _pellixAdsAccountId,
                              const std::string& _pellixAdsToken, const std::string& _packageName,
                              bool _isCOPPA, bool _isTest) {
    // Both callbacks are stored before the client check, so a repeated call replaces them even
    // though it returns false and keeps the existing client. They are also in place before a new
    // client's constructor runs.
    mDel_onGetInstance = std::move(_onGetInstance);
    mDel_onAppTryQuit = std::move(_onAppTryQuit);
    if (mi_platformClient) {
        return false;
    }
    // If CreateClient throws, the assignment never happens and mi_platformClient stays null, so a
    // later InitPlatform can try again. Exceptions other than HostError go on to the caller.
    try {
        mi_platformClient =
            CreateClient(_pellixAdsAccountId, _pellixAdsToken, _packageName, _isCOPPA, _isTest);
    } catch (const platform::host::HostError& e) {
        // The host side refused to start; the path stays without a client.
        engine::Log::error(std::string("InitPlatform: ") + e.what());
        return false;
    }
    return true;
}

std::unique_ptr<IPlatformClient> PxPlatform::CreateClient(const std::string& _pellixAdsAccountId,
                                                          const std::string& _pellixAdsToken,
                                                          const std::string& _packageName,
                                                          bool _isCOPPA, bool _isTest) {
    // The order decides the client: iPhone is tested first, so the host class is looked up only on
    // other platforms. ClientiOS takes none of the account arguments.
    if (engine::World::current().application().platform() == engine::RuntimePlatform::IPhone) {
        return std::make_unique<iOS::ClientiOS>();
    }
    // Chosen by whether the host side has the class, not by the platform's name; without that
    // class the dummy client is used, so the result is not null on any path.
    if (platform::host::HostBridge::hasClass(Support::Utils::PellixSDK)) {
        return std::make_unique<Android::ClientAndroid>(_pellixAdsAccountId, _pellixAdsToken,
                                                        _packageName, _isCOPPA, _isTest);
    }
    return std::make_unique<Dummy::ClientDummy>();
}

void PxPlatform::SetNotifier(engine::Transform& _objTransformParent, bool _isBannerNotifier,
                             bool _isInterstitialNotifier, bool _isRewardNotifier) {
    // Checked before createObject, so a call with no flags leaves no empty object under the
    // parent.
    if (!_isBannerNotifier && !_isInterstitialNotifier && !_isRewardNotifier) {
        return;
    }
    engine::GameObject& parent = _objTransformParent.gameObject();
    engine::GameObject& objNotifier = parent.world().createObject(kNotifierObject, &parent);
    if (_isBannerNotifier) {
        AddNotifier<Main::NotifierBanner>(objNotifier);
    }
    if (_isInterstitialNotifier) {
        AddNotifier<Main::NotifierInterstitial>(objNotifier);
    }
    if (_isRewardNotifier) {
        AddNotifier<Main::NotifierReward>(objNotifier);
    }
}

// The notifier joins the host side's events of its ad unit type through the client.
template <class Notifier> void PxPlatform::AddNotifier(engine::GameObject& _objNotifier) {
    // The notifier is built first because its constructor sets me_adUnitType, which the join below
    // reads.
    Notifier& notifier = _objNotifier.addComponent<Notifier>();
    // This class joins notifiers nowhere else, so one added before InitPlatform has made a client
    // stays without a bridge; a later InitPlatform does not go back to it.
    if (mi_platformClient) {
        notifier.SetClientNotifier(
            mi_platformClient->JoinNotifier(notifier, notifier.me_adUnitType));
    }
}

void PxPlatform::SetAdUnitData(const std::string& _admobAppId, const std::string& _facebookAppId,
                               engine::GameObject& _objPellixAdsManager) {
    if (!mi_platformClient) {
        return;
    }
    // This is a raw pointer that the class does not delete, and the URL methods use it long after
    // this call, so the data must outlive them. A null answer is stored as well and turns those
    // methods into no-ops.
    m_adUnitData = mi_platformClient->GetAdUnitData(_objPellixAdsManager);
    if (!m_adUnitData) {
        return;
    }
    const Support::AdUnitData& ids = *m_adUnitData;
    // The order is app id, then banner low, medium, high, then interstitial low, medium, high,
    // then the one reward id. The parameters are all strings, so two swapped ids would still
    // compile.
    mi_platformClient->AddNetworkAdmobData(
        _admobAppId, ids.GetAdmobBannerLow(), ids.GetAdmobBannerMedium(), ids.GetAdmobBannerHigh(),
        ids.GetAdmobInterstitialLow(), ids.GetAdmobInterstitialMedium(),
        ids.GetAdmobInterstitialHigh(), ids.GetAdmobRewardLow());
    mi_platformClient->AddNetworkFacebookData(
        _facebookAppId, ids.GetFacebookBannerLow(), ids.GetFacebookBannerMedium(),
        ids.GetFacebookBannerHigh(), ids.GetFacebookInterstitialLow(),
        ids.GetFacebookInterstitialMedium(), ids.GetFacebookInterstitialHigh(),
        ids.GetFacebookRewardLow());
    mi_platformClient->AddNetworkUnityAdsData(ids.GetUnityGameId());
}

void PxPlatform::CreateBannerXml(bool _startAwake, int _gravity, bool _isBackground,
                                 engine::Color _color) {
    onClient(mi_platformClient.get(), [&](IPlatformClient& c) {
        // The client takes the colour as text; converting inside the lambda means no string is
        // built when there is no client.
        c.CreateBannerXml(_startAwake, _gravity, _isBackground, GetColorConversion(_color));
    });
}

void PxPlatform::BannerSetBackgroundColor(engine::Color _color) {
    onClient(mi_platformClient.get(),
             [&](IPlatformClient& c) { c.BannerSetBackgroundColor(GetColorConversion(_color)); });
}

void PxPlatform::RewardShow(bool _isShowIgnore, Support::OnRewardedNotifier _onRewardedNotifier,
                            const std::string& _key, const std::string& _value) {
    // The callback is stored before the client is asked to show, so an answer that comes during
    // RewardShow already finds it. With no reward notifier the callback is dropped, but the
    // request still goes out.
    if (Main::NotifierReward* notifier = Main::NotifierReward::getInstance()) {
        notifier->SetOnRewarded(std::move(_onRewardedNotifier));
    }
    onClient(mi_platformClient.get(),
             [&](IPlatformClient& c) { c.RewardShow(_isShowIgnore, _key, _value); });
}

IPlatformClient* PxPlatform::TakePopup(Platforms::OnPopupsShow _onPopupsShow,
                                       const std::string& _callBackPopupsParams) {
    // A stored callback doubles as the sign that a pop-up is open; OnPopupsShow clears it and so
    // lets the next one in.
    if (mDel_onPopupsShow || !mi_platformClient) {
        return nullptr;
    }
    // Callback and params are stored before the caller hands the texts to the client, so even an
    // answer given during that call reaches them.
    mDel_onPopupsShow = std::move(_onPopupsShow);
    m_callBackPopupsParams = _callBackPopupsParams;
    return mi_platformClient.get();
}

void PxPlatform::PopupsShow(Platforms::OnPopupsShow _onPopupsShow,
                            const std::string& _callBackPopupsParams, const std::string& _title,
                            const std::string& _mess, const std::string& _butYes) {
    // On null the request is dropped whole: the new callback is neither kept nor called, and the
    // open pop-up keeps its own.
    if (IPlatformClient* client = TakePopup(std::move(_onPopupsShow), _callBackPopupsParams)) {
        client->PopupsShow(_title, _mess, _butYes);
    }
}

void PxPlatform::PopupsShow(Platforms::OnPopupsShow _onPopupsShow,
                            const std::string& _callBackPopupsParams, const std::string& _title,
                            const std::string& _mess, const std::string& _butYes,
                            const std::string& _butNo) {
    if (IPlatformClient* client = TakePopup(std::move(_onPopupsShow), _callBackPopupsParams)) {
        client->PopupsShow(_title, _mess, _butYes, _butNo);
    }
}

void PxPlatform::PopupsShow(Platforms::OnPopupsShow _onPopupsShow,
                            const std::string& _callBackPopupsParams, const std::string& _title,
                            const std::string& _mess, const std::string& _butYes,
                            const std::string& _butNo, const std::string& _butLaiter) {
    // The overloads differ only in the number of buttons; the rule of one open pop-up is shared
    // through TakePopup.
    if (IPlatformClient* client = TakePopup(std::move(_onPopupsShow), _callBackPopupsParams)) {
        client->PopupsShow(_title, _mess, _butYes, _butNo, _butLaiter);
    }
}

void PxPlatform::OnPopupsShow(int _butClick) {
    // An answer with no pop-up waiting, such as a second one for the same pop-up, is ignored.
    if (!mDel_onPopupsShow) {
        return;
    }
    // Cleared before the call, so the callback may open the next pop-up.
    Platforms::OnPopupsShow pending = std::move(mDel_onPopupsShow.value());
    mDel_onPopupsShow = nullptr;
    // Taken into a local because a pop-up opened inside the callback writes m_callBackPopupsParams
    // again while this one's params are still in use.
    const std::string params = std::move(m_callBackPopupsParams);
    m_callBackPopupsParams.clear();
    pending(params, _butClick);
}

void PxPlatform::RateApp() {
    // The address comes from the ad unit data, so nothing opens until SetAdUnitData has found
    // some.
    if (m_adUnitData) {
        OpenUrl(m_adUnitData->GetUrlRate());
    }
}

void PxPlatform::OpenSite(const std::string& _urlYourSite) {
    if (m_adUnitData) {
        OpenUrl(m_adUnitData->GetUrlSite(_urlYourSite));
    }
}

void PxPlatform::MoreGames(const std::string& _DeveloperName) {
    if (m_adUnitData) {
        OpenUrl(m_adUnitData->GetUrlMoreGames(_DeveloperName));
    }
}

void PxPlatform::OpenUrl(const std::string& _url) {
    platform::url::UrlOpener::current().open(_url);
}

void PxPlatform::OnGetInstance() {
    // Unlike the pop-up callback, this one stays stored after the call, so each further call runs
    // it again.
    if (mDel_onGetInstance) {
        mDel_onGetInstance();
    }
}

void PxPlatform::ScenarioInit() {
    onClient(mi_platformClient.get(), [](IPlatformClient& c) { c.ScenarioInit(); });
}

void PxPlatform::SetNetworksParams(bool _isAdmob, bool _isFacebook, bool _isUnityAds,
                                   bool _isCrossPromotion, bool _isExchange,
                                   bool _isPellixAdvertising) {
    onClient(mi_platformClient.get(), [&](IPlatformClient& c) {
        c.SetNetworksParams(_isAdmob, _isFacebook, _isUnityAds, _isCrossPromotion, _isExchange,
                            _isPellixAdvertising);
    });
}

void PxPlatform::Start() {
    onClient(mi_platformClient.get(), [](IPlatformClient& c) { c.Start(); });
}

void PxPlatform::ApplicationPause(bool _isPause) {
    onClient(mi_platformClient.get(), [&](IPlatformClient& c) { c.ApplicationPause(_isPause); });
}

void PxPlatform::BannerShow() {
    onClient(mi_platformClient.get(), [](IPlatformClient& c) { c.BannerShow(); });
}

void PxPlatform::BannerHide() {
    onClient(mi_platformClient.get(), [](IPlatformClient& c) { c.BannerHide(); });
}

void PxPlatform::BannerSetGravity(BannerGravity _gravity) {
    onClient(mi_platformClient.get(), [&](IPlatformClient& c) { c.BannerSetGravity(_gravity); });
}

void PxPlatform::BannerSetBackground(bool _isShow) {
    onClient(mi_platformClient.get(), [&](IPlatformClient& c) { c.BannerSetBackground(_isShow); });
}

float PxPlatform::BannerGetHeight() {
    // With no client the height is 0, so a caller needs no check of its own.
    return onClient(mi_platformClient.get(),
                    [](IPlatformClient& c) { return c.BannerGetHeight(); });
}

void PxPlatform::InterstitialSetPeriodShow(int _periodShow) {
    onClient(mi_platformClient.get(),
             [&](IPlatformClient& c) { c.InterstitialSetPeriodShow(_periodShow); });
}

void PxPlatform::InterstitialShow() {
    onClient(mi_platformClient.get(), [](IPlatformClient& c) { c.InterstitialShow(); });
}

void PxPlatform::ToastShow(int _showTime, const std::string& _message) {
    onClient(mi_platformClient.get(),
             [&](IPlatformClient& c) { c.ToastShow(_showTime, _message); });
}

void PxPlatform::AppTryQuit(int _systemLanguage) {
    onClient(mi_platformClient.get(), [&](IPlatformClient& c) { c.AppTryQuit(_systemLanguage); });
}

void PxPlatform::OnAppTryQuit(int _answer) {
    // Kept after the call too, so the player can be asked about quitting more than once.
    if (mDel_onAppTryQuit) {
        mDel_onAppTryQuit(_answer);
    }
}

void PxPlatform::AppQuit() {
    onClient(mi_platformClient.get(), [](IPlatformClient& c) { c.AppQuit(); });
}

std::string PxPlatform::GetColorConversion(engine::Color _color) {
    // Red 1.0, green 0.5, blue 0.0 gives "#FF7F00".
    return "#" + toHEX(_color.r) + toHEX(_color.g) + toHEX(_color.b);
}

std::string PxPlatform::toHEX(float _channel) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    constexpr int kMax = 255;
    // Truncated toward zero in single precision; a channel outside 0..1 (or not a
    // number) would index past the digits, so it is held inside first.
    const float held = _channel > 0.0f ? (_channel < 1.0f ? _channel : 1.0f) : 0.0f;
    // held lies in 0..1, so n lies in 0..255 and both digit indexes in 0..15. For 0.5 the product
    // 127.5 is cut to 127; 127 / 16 is 7 and 127 % 16 is 15, which gives "7F".
    const int n = static_cast<int>(held * static_cast<float>(kMax));
    return {kDigits[n / 16], kDigits[n % 16]};
}

} // namespace PellixPlugin::Platforms
