/*
 * Wraps one SDK interstitial and keeps a load status that decides whether a new load may start.
 * Load replaces the SDK object, connects the handlers and requests an ad; the events then move the
 * status to ready, failed or, after closing, none, and call the matching pool callback. The
 * handlers set the status before the callback because the pool may call Load again from inside it.
 */
#include "plugin/adsonly/PxInterView.h"

#include "plugin/PxFirebase.h"
#include "plugin/adsonly/AdmobPlatform.h"

namespace PellixSDKOnlyAdmob {

using Status = PxBanners::AdUnitLoadStatus;

PxInterView::PxInterView(int _index, PxInters::DelOnLoadResult _onInit,
                         PxInters::DelOnLoadResult _onFailed, PxInters::DelOnLoadResult _onClosed)
    : mDel_onInit(std::move(_onInit)), mDel_onFailed(std::move(_onFailed)),
      mDel_onClosed(std::move(_onClosed)) {
    m_index = _index;
}

PxInterView::~PxInterView() {
    Destroy();
}

// A load that the SDK refuses leaves the unit failed, so that the next request tries again.
void PxInterView::Load() {
    // Repeated requests are harmless: an ad in flight or waiting to be shown is kept. Only the
    // states none and failed go on to a new object.
    if (me_adUnitLoadStatus == Status::loading || me_adUnitLoadStatus == Status::ready) {
        return;
    }
    // Set ahead of loadAd, so that a result arriving during the call has the last word.
    me_adUnitLoadStatus = Status::loading;
    Destroy();
    const AdmobPlatform* ids = AdUnitIds();
    const std::string adUnitId = ids ? ids->GetAdmobInterID(m_index) : std::string();
    const bool failed = Failed("interstitial load", [&] {
        m_interView = std::make_unique<platform::ads::InterstitialAd>(adUnitId);
        // Connected before loadAd, or an immediate result would be lost.
        Attach();
        m_interView->loadAd(CreateAdRequest());
    });
    // Unlike a failure event, this path does not call mDel_onFailed, so the pool neither steps
    // down nor schedules a retry from here.
    if (failed) {
        me_adUnitLoadStatus = Status::failed;
    }
}

bool PxInterView::IsReady() const {
    // Asks the SDK object itself instead of relying on me_adUnitLoadStatus.
    return m_interView && m_interView->isLoaded();
}

void PxInterView::Show() {
    if (m_interView) {
        m_interView->show();
    }
}

void PxInterView::Attach() {
    m_interView->onAdLoaded.connect([this] { OnHandleInterstitialLoaded(); });
    m_interView->onAdFailedToLoad.connect(
        [this](const std::string& _message) { OnHandleInterstitialFailedToLoad(_message); });
    m_interView->onAdOpening.connect([this] { OnHandleInterstitialOpened(); });
    m_interView->onAdClosed.connect([this] { OnHandleInterstitialClosed(); });
    m_interView->onAdLeavingApplication.connect([this] { OnHandleInterstitialLeftApplication(); });
}

void PxInterView::Detach() {
    m_interView->onAdLoaded.clear();
    m_interView->onAdFailedToLoad.clear();
    m_interView->onAdOpening.clear();
    m_interView->onAdClosed.clear();
    m_interView->onAdLeavingApplication.clear();
}

// The interstitial goes whatever the SDK says: a failing call is logged.
void PxInterView::Destroy() {
    if (!m_interView) {
        return;
    }
    // Detach needs m_interView and so precedes the move. Afterwards the member is null and the
    // local owner frees the object once destroy has run or failed.
    Detach();
    const std::unique_ptr<platform::ads::InterstitialAd> view = std::move(m_interView);
    Failed("interstitial destroy", [&] { view->destroy(); });
}

void PxInterView::OnHandleInterstitialLoaded() {
    me_adUnitLoadStatus = Status::ready;
    mDel_onInit(*this);
}

void PxInterView::OnHandleInterstitialFailedToLoad(const std::string& _message) {
    (void)_message;
    // Left at loading, the status would make every later Load of this unit return early.
    me_adUnitLoadStatus = Status::failed;
    mDel_onFailed(*this);
}

void PxInterView::OnHandleInterstitialOpened() {}

void PxInterView::OnHandleInterstitialClosed() {
    // A shown interstitial is used up. The pool reloads from the top price in the callback, and if
    // this is that unit, a status still at ready would make Load ignore the request.
    me_adUnitLoadStatus = Status::none;
    mDel_onClosed(*this);
}

void PxInterView::OnHandleInterstitialLeftApplication() {
    PxFirebase::InterClick();
}

} // namespace PellixSDKOnlyAdmob
