/*
 * Keeps an interstitial loaded and limits how often one is shown. Loading starts at the highest
 * index and OnFailed steps down, ending in the manager's retry sequence; closing an ad starts
 * again at the top. Show uses mc_interActive, a non-owning pointer to a unit in mm_intersView, and
 * relies on that unit's status, since the pointer is not cleared when the ad closes.
 */
#include "plugin/adsonly/PxInters.h"

#include "plugin/PxFirebase.h"
#include "plugin/adsonly/PellixSDKOnlyAdmob.h"
#include "plugin/adsonly/PxInterView.h"

#include "engine/base/Clock.h"

namespace PellixSDKOnlyAdmob {

using Status = PxBanners::AdUnitLoadStatus;

// Published in mc_this once built, as the banner pool is.
PxInters::PxInters() {
    // A later pool has no units and no active one, so its load requests do nothing.
    if (mc_this) {
        return;
    }
    for (int i = 0; i < kInterCount; ++i) {
        mm_intersView[i] = std::make_unique<PxInterView>(
            i, [this](PxInterView& _unit) { OnLoaded(_unit); },
            [this](PxInterView& _unit) { OnFailed(_unit); },
            [this](PxInterView& _unit) { OnClosed(_unit); });
    }
    InterViewInit();
    if (PellixSDKOnlyAdmob* manager = PellixSDKOnlyAdmob::getInstance()) {
        manager->CreateReward();
    }
    mc_this = this;
}

PxInters::~PxInters() {
    if (mc_this == this) {
        mc_this = nullptr;
    }
}

PxInterView* PxInters::Unit(int _index) const {
    return _index >= 0 && _index < kInterCount ? mm_intersView[_index].get() : nullptr;
}

void PxInters::InterViewInit() {
    InterViewInit(kInterCount - 1);
}

void PxInters::InterViewInit(int _index) {
    if (PxInterView* unit = Unit(_index)) {
        unit->Load();
    }
}

void PxInters::OnLoaded(PxInterView& _interView) {
    mc_interActive = &_interView;
}

void PxInters::OnFailed(PxInterView& _interView) {
    if (_interView.GetIndex() > 0) {
        // Unit 2 hands over to 1, and 1 to 0. If the lower unit is already loading or ready, its
        // Load returns and the walk ends there.
        InterViewInit(_interView.GetIndex() - 1);
        return;
    }
    if (PellixSDKOnlyAdmob* manager = PellixSDKOnlyAdmob::getInstance()) {
        manager->startSequence("IEIntersLoad", manager->IEIntersLoad());
    }
}

void PxInters::OnClosed(PxInterView& _interView) {
    (void)_interView;
    InterViewInit();
}

void PxInters::Show() {
    const float now = engine::Clock::time();
    // Despite its name, m_lastShowTime holds the end of the wait. A show at time 100 with a period
    // of 30 stores 130; a call at exactly 130 is still dropped, a later one passes. Dropped calls
    // are not counted as misses.
    if (m_lastShowTime >= now) {
        return;
    }
    // The pointer may refer to a unit that was closed or is reloading, hence the status test.
    if (!mc_interActive || mc_interActive->me_adUnitLoadStatus != Status::ready) {
        Miss();
        return;
    }
    mc_interActive->Show();
    const PellixSDKOnlyAdmob* manager = PellixSDKOnlyAdmob::getInstance();
    m_lastShowTime = now + (manager ? manager->m_showInterPeriod : 0.0f);
    PxFirebase::InterShow("true");
}

void PxInters::Miss() {
    PxFirebase::InterShow("false");
    if (PellixSDKOnlyAdmob* manager = PellixSDKOnlyAdmob::getInstance()) {
        // Cancels a pending retry, because the load below takes its place.
        manager->stopSequence("IEIntersLoad");
    }
    InterViewInit();
}

} // namespace PellixSDKOnlyAdmob
