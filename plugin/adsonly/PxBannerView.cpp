/*
 * Wraps one SDK banner view and turns its events into load results for the banner pool. Init
 * replaces the view, connects the handlers and starts a load; the SDK later answers through the
 * OnHandle methods, which record the status and then call one of the two callbacks given at
 * construction. A call that fails inside Init takes the same failure path as a failed load.
 * Heights go straight to the published pool, and clicks are passed to PxFirebase.
 */
#include "plugin/adsonly/PxBannerView.h"

#include "plugin/PxFirebase.h"
#include "plugin/adsonly/AdmobPlatform.h"

#include "engine/app/Screen.h"
#include "engine/base/Log.h"
#include "engine/world/World.h"

#include <map>

namespace PellixSDKOnlyAdmob {

using Code = PxBanners::BannerFailedCode;
using Status = PxBanners::AdUnitLoadStatus;

PxBannerView::PxBannerView(int _index, PxBanners::DelOnLoadResult _onInit,
                           PxBanners::DelOnLoadResult _onFailed)
    : mDel_onInit(std::move(_onInit)), mDel_onFailed(std::move(_onFailed)) {
    m_index = _index;
}

PxBannerView::~PxBannerView() {
    Destroy();
}

void PxBannerView::Init(platform::ads::BannerSize _adSize, platform::ads::AdPosition _adPosition) {
    // The old view is detached and destroyed first, so that none of its late events can be taken
    // for results of the new load.
    Destroy();
    const AdmobPlatform* ids = AdUnitIds();
    const std::string adUnitId = ids ? ids->GetAdmobBannerID(m_index) : std::string();
    // The order matters: handlers and the loading status are in place before loadAd, so a result
    // delivered during that call is heard and its status is not overwritten by loading.
    const bool failed = Failed("banner load", [&] {
        m_bannerView = std::make_unique<platform::ads::BannerView>(adUnitId, _adSize, _adPosition);
        Attach();
        me_adUnitLoadStatus = Status::loading;
        m_bannerView->loadAd(CreateAdRequest());
    });
    // Runs after the guarded call has ended. The callback may start the next lower unit before
    // this Init returns.
    if (failed) {
        // A call the SDK refuses outright is retried as a load that failed on the network.
        LoadFailed(Code::_NETWORK_ERROR);
    }
}

void PxBannerView::Attach() {
    m_bannerView->onAdLoaded.connect([this] { OnHandleAdLoaded(); });
    m_bannerView->onAdFailedToLoad.connect(
        [this](const std::string& _message) { OnHandleAdFailedToLoad(_message); });
    m_bannerView->onAdOpening.connect([this] { OnHandleAdOpened(); });
    m_bannerView->onAdClosed.connect([this] { OnHandleAdClosed(); });
    m_bannerView->onAdLeavingApplication.connect([this] { OnHandleAdLeftApplication(); });
}

void PxBannerView::Detach() {
    m_bannerView->onAdLoaded.clear();
    m_bannerView->onAdFailedToLoad.clear();
    m_bannerView->onAdOpening.clear();
    m_bannerView->onAdClosed.clear();
    m_bannerView->onAdLeavingApplication.clear();
}

// The view goes whatever the SDK says: a failing call is logged and the unit is left
// without a view.
void PxBannerView::Destroy() {
    if (!m_bannerView) {
        return;
    }
    // Detach reads m_bannerView, so it has to run before the view is moved out. With the handlers
    // gone, hide and destroy cannot call back into this unit.
    Detach();
    // The local owner frees the view on return, and m_bannerView is already null while the SDK
    // calls run. The load status and failure code stay as they were; the pool still reads the code
    // afterwards.
    const std::unique_ptr<platform::ads::BannerView> view = std::move(m_bannerView);
    Failed("banner destroy", [&] {
        view->hide();
        view->destroy();
    });
}

void PxBannerView::Show() {
    if (m_bannerView) {
        Failed("banner show", [&] { m_bannerView->show(); });
    }
}

void PxBannerView::Hide() {
    if (m_bannerView) {
        Failed("banner hide", [&] { m_bannerView->hide(); });
    }
}

void PxBannerView::SetBannerHeight(float _bannerHeight) {
    const float screenHeight = engine::World::current().screen().height();
    // Skipped while no pool is published, which includes the pool's own constructor, and when the
    // screen height would make the division invalid. Example: a banner of 150 pixels on a screen
    // of 1500 gives 150 / 1500 * 2 = 0.2.
    if (PxBanners::mc_this && screenHeight > 0.0f) {
        PxBanners::mc_this->SetBannerHeight(_bannerHeight / screenHeight * 2.0f);
    }
}

void PxBannerView::OnHandleAdLoaded() {
    engine::Log::warning(">__Banner: Loaded - index = " + std::to_string(m_index),
                         engine::LogKind::Routine);
    // Set before the callback, so the pool sees a ready unit.
    me_adUnitLoadStatus = Status::ready;
    mDel_onInit(*this);
    if (m_bannerView) {
        SetBannerHeight(m_bannerView->heightInPixels());
    }
}

void PxBannerView::OnHandleAdFailedToLoad(const std::string& _message) {
    static const std::map<std::string, Code> codes = {
        {"No Fill", Code::_NO_FILL},
        {"Network Error", Code::_NETWORK_ERROR},
        {"Invalid Request", Code::_INVALID_REQUEST},
        {"Internal Error", Code::_INTERNAL_ERROR},
    };
    // The height is read before LoadFailed, because the pool may destroy this view while handling
    // the failure.
    if (m_bannerView) {
        SetBannerHeight(m_bannerView->heightInPixels());
    }
    engine::Log::warning(">__Banner: FailedToLoad - index = " + std::to_string(m_index) +
                             " : EMesage =" + _message,
                         engine::LogKind::Routine);
    const auto code = codes.find(_message);
    // A message missing from the table keeps the code of the previous failure, or _NONE if there
    // was none. The match is exact, including case.
    LoadFailed(code != codes.end() ? code->second : me_failedCode);
}

void PxBannerView::LoadFailed(PxBanners::BannerFailedCode _code) {
    // Both fields must be written before the callback: the pool tests the status to detect the end
    // of the waterfall and the code to pick the units to retry.
    me_failedCode = _code;
    me_adUnitLoadStatus = Status::failed;
    mDel_onFailed(*this);
}

void PxBannerView::OnHandleAdOpened() {
    engine::Log::warning(">__Banner: Show - index = " + std::to_string(m_index),
                         engine::LogKind::Routine);
}

void PxBannerView::OnHandleAdClosed() {
    engine::Log::warning(">__Banner: Closed - index = " + std::to_string(m_index),
                         engine::LogKind::Routine);
}

void PxBannerView::OnHandleAdLeftApplication() {
    PxFirebase::BannerClick();
}

} // namespace PellixSDKOnlyAdmob
