/*
 * Puts a minimum wait and a loading-status listener in front of the rewarded-video unit. Show
 * either refuses and answers the callback itself, or passes the callback to the unit, which then
 * has to answer it. The unit reports status changes back through mc_this and SetLoadStatus.
 */
#include "plugin/adsonly/PxRewards.h"

#include "plugin/adsonly/PellixSDKOnlyAdmob.h"
#include "plugin/adsonly/PxRewardView.h"

#include "engine/base/Clock.h"

namespace PellixSDKOnlyAdmob {

// Published in mc_this once built, as the banner pool is.
PxRewards::PxRewards() {
    if (mc_this) {
        return;
    }
    m_rewardView = std::make_unique<PxRewardView>();
    // The handlers must be connected before the first load for its result to be heard.
    m_rewardView->Create();
    m_rewardView->Load();
    mc_this = this;
}

PxRewards::~PxRewards() {
    if (mc_this == this) {
        mc_this = nullptr;
    }
}

void PxRewards::Show(bool _isRewardShowIgnory,
                     PellixPlugin::Support::OnRewardedNotifier _onRewardedNotifier,
                     const std::string& _rewardKey, const std::string& _rewardValue) {
    const float now = engine::Clock::time();
    // A pool without a unit refuses every show. The flag skips the wait, and below it also keeps
    // the show from starting one. With a period of 60, a normal show at 200 blocks further normal
    // ones up to and including 260.
    const bool refused = !m_rewardView || (!_isRewardShowIgnory && m_lastShowTime >= now);
    if (refused) {
        if (_onRewardedNotifier) {
            _onRewardedNotifier(false, _rewardKey, _rewardValue);
        }
        return;
    }
    const bool shown = m_rewardView->Show(std::move(_onRewardedNotifier), _rewardKey, _rewardValue);
    // A video that was not shown costs the player no wait.
    if (shown && !_isRewardShowIgnory) {
        const PellixSDKOnlyAdmob* manager = PellixSDKOnlyAdmob::getInstance();
        m_lastShowTime = now + (manager ? manager->m_showRewardPeriod : 0.0f);
    }
}

void PxRewards::Load() {
    if (m_rewardView) {
        m_rewardView->Load();
    }
}

void PxRewards::SetLoadStatus(bool _statusLoad) {
    if (mDel_onLoadingStatus) {
        mDel_onLoadingStatus(_statusLoad);
    }
}

bool PxRewards::AddLoadingStatus(delegateLoadingStatus _onLoadingStatus) {
    // There is one listener slot, so a new listener replaces the previous one.
    mDel_onLoadingStatus = std::move(_onLoadingStatus);
    // Gives the current state at once, because the listener hears only of later changes.
    return m_rewardView && m_rewardView->me_adUnitLoadStatus == PxBanners::AdUnitLoadStatus::ready;
}

void PxRewards::RemoveLoadingStatus() {
    mDel_onLoadingStatus = nullptr;
}

} // namespace PellixSDKOnlyAdmob
