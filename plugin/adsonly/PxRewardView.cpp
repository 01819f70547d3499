/*
 * Drives the SDK's shared rewarded-video object and makes sure a stored result callback is
 * answered at most once. Create connects the handlers, Load requests a video, and Show stores the
 * callback with its key and value before showing. The answer then comes from the reward or close
 * event through OnFinish. The callback, key and value are static, so they belong to the process
 * and not to one unit.
 */
#include "plugin/adsonly/PxRewardView.h"

#include "plugin/adsonly/AdmobPlatform.h"
#include "plugin/adsonly/PellixSDKOnlyAdmob.h"
#include "plugin/adsonly/PxRewards.h"

namespace PellixSDKOnlyAdmob {

using Status = PxBanners::AdUnitLoadStatus;

// Points at the SDK's single instance, which the unit does not own and must not delete.
PxRewardView::PxRewardView() : m_rewardView(&platform::ads::RewardedVideoAd::instance()) {}

// The SDK object outlives the unit: the handlers go with the unit that attached them.
PxRewardView::~PxRewardView() {
    // m_isInit covers the process, m_attached this unit. Only the unit that connected the handlers
    // clears them, and resetting m_isInit lets a later unit connect its own.
    if (m_attached) {
        Detach();
        m_isInit = false;
    }
}

void PxRewardView::Create() {
    // Connecting a second time would deliver each event twice, for instance two reloads for one
    // close.
    if (m_isInit) {
        return;
    }
    m_rewardView->onAdLoaded.connect([this] { OnHandleRewardLoaded(); });
    m_rewardView->onAdFailedToLoad.connect(
        [this](const std::string& _message) { OnHandleRewardFailedToLoad(_message); });
    m_rewardView->onAdOpening.connect([this] { OnHandleRewardOpening(); });
    m_rewardView->onAdStarted.connect([this] { OnHandleRewardStarted(); });
    m_rewardView->onAdClosed.connect([this] { OnHandleRewardClosed(); });
    m_rewardView->onAdRewarded.connect(
        [this](const platform::ads::Reward& _reward) { OnHandleRewarded(_reward); });
    m_rewardView->onAdLeavingApplication.connect([this] { OnHandleRewardLeftApplication(); });
    m_isInit = true;
    m_attached = true;
}

void PxRewardView::Detach() {
    m_rewardView->onAdLoaded.clear();
    m_rewardView->onAdFailedToLoad.clear();
    m_rewardView->onAdOpening.clear();
    m_rewardView->onAdStarted.clear();
    m_rewardView->onAdClosed.clear();
    m_rewardView->onAdRewarded.clear();
    m_rewardView->onAdLeavingApplication.clear();
}

// A load that the SDK refuses leaves the unit failed; the next show loads again.
void PxRewardView::Load() {
    // Set before the request, so an event fired during loadAd is not overwritten. There is no
    // check for a load already running or ready; each call issues a request.
    me_adUnitLoadStatus = Status::loading;
    const AdmobPlatform* ids = AdUnitIds();
    const std::string adUnitId = ids ? ids->GetAdmobRewardID() : std::string();
    if (Failed("rewarded video load", [&] { m_rewardView->loadAd(CreateAdRequest(), adUnitId); })) {
        me_adUnitLoadStatus = Status::failed;
    }
}

// A show that the SDK refuses answers the caller at once, like a video that is not there.
bool PxRewardView::Show(PellixPlugin::Support::OnRewardedNotifier _onRewardedNotifier,
                        const std::string& _key, const std::string& _value) {
    // Stored before show, since the reward and close events answer through these fields.
    m_onRewardedNotifier = std::move(_onRewardedNotifier);
    m_key = _key;
    m_value = _value;
    if (m_rewardView->isLoaded()) {
        if (!Failed("rewarded video show", [&] { m_rewardView->show(); })) {
            // True means the answer is still to come by event. On both false paths the callback
            // has already been called with false.
            return true;
        }
        OnFinish(false);
        return false;
    }
    OnFinish(false);
    // Only a missing video triggers a new load; a refused show leaves the loaded state alone.
    Load();
    return false;
}

void PxRewardView::OnFinish(bool _isFinish) {
    if (!m_onRewardedNotifier) {
        return;
    }
    const PellixPlugin::Support::OnRewardedNotifier notifier =
        std::move(m_onRewardedNotifier.value());
    // Cleared before the call, so a callback that starts another Show can store a new one without
    // it being wiped here. It also makes any further OnFinish a no-op.
    m_onRewardedNotifier = nullptr;
    notifier(_isFinish, m_key, m_value);
}

void PxRewardView::OnHandleRewardLoaded() {
    me_adUnitLoadStatus = Status::ready;
    // Still null while the PxRewards constructor runs, so a result that early reaches the status
    // but not the listener.
    if (PxRewards::mc_this) {
        PxRewards::mc_this->SetLoadStatus(true);
    }
}

void PxRewardView::OnHandleRewardFailedToLoad(const std::string& _message) {
    (void)_message;
    // The failure is recorded and reported first; the next attempt is left to the manager's
    // sequence.
    me_adUnitLoadStatus = Status::failed;
    if (PxRewards::mc_this) {
        PxRewards::mc_this->SetLoadStatus(false);
    }
    if (PellixSDKOnlyAdmob* manager = PellixSDKOnlyAdmob::getInstance()) {
        manager->startSequence("IERewardLoad", manager->IERewardLoad());
    }
}

void PxRewardView::OnHandleRewardOpening() {}

void PxRewardView::OnHandleRewardStarted() {}

void PxRewardView::OnHandleRewardClosed() {
    me_adUnitLoadStatus = Status::none;
    if (PxRewards::mc_this) {
        PxRewards::mc_this->SetLoadStatus(false);
    }
    // The video is spent, so the next one is requested before the caller is answered.
    Load();
    // Reports false only if no reward came first. Reward then close: OnFinish(true) clears the
    // callback and this call finds nothing. Close without a reward: the caller gets false here.
    OnFinish(false);
}

void PxRewardView::OnHandleRewarded(const platform::ads::Reward& _reward) {
    (void)_reward;
    OnFinish(true);
}

void PxRewardView::OnHandleRewardLeftApplication() {}

} // namespace PellixSDKOnlyAdmob
