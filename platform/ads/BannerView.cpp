/*
 * Runs a banner's load, refresh and tap events through AdScheduler under one owner id. A result's
 * outcome is fixed when it is scheduled; its delivery plans any refresh, updates the loaded state
 * and tells the handlers. Showing and hiding only set a flag, whether or not an ad is loaded. The
 * queued callbacks capture this, so release must cancel them before the view goes away.
 */
#include "platform/ads/BannerView.h"

#include "engine/app/Screen.h"
#include "engine/base/Log.h"
#include "engine/world/World.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/AdScheduler.h"

namespace platform::ads {

using Channel = AdScheduler::Channel;

namespace {
// The reference phone screen when no world runs.
constexpr float kReferenceWidth = 720.0f;
constexpr float kReferenceHeight = 1280.0f;

float screenWidth() {
    return engine::World::hasCurrent() ? engine::World::current().screen().width()
                                       : kReferenceWidth;
}
float screenHeight() {
    return engine::World::hasCurrent() ? engine::World::current().screen().height()
                                       : kReferenceHeight;
}
} // namespace

BannerView::BannerView(std::string adUnitId, BannerSize size, AdPosition position)
    : m_adUnitId(std::move(adUnitId)), m_size(size), m_position(position) {
    // Checked before registering: the destructor does not run after a throwing constructor, so
    // nothing would take the banner out of the network again.
    AdNetwork::checkCall(SdkCall::CreateBanner, "create banner");
    m_owner = AdScheduler::newOwner();
    AdNetwork::addBanner(*this);
}

BannerView::~BannerView() {
    // Calls release rather than destroy, whose checkCall could throw out of the destructor.
    release();
    AdNetwork::removeBanner(*this);
}

void BannerView::loadAd(const AdRequest& request) {
    if (m_destroyed) {
        return;
    }
    AdNetwork::checkCall(SdkCall::Load, "load banner");
    // Drops the pending result or refresh, so repeated loads never run two refresh chains side by
    // side.
    AdScheduler::cancel(m_owner, Channel::Load);
    AdNetwork::recordLoad(m_adUnitId, request);
    scheduleResult(AdNetwork::policy().forUnit(m_adUnitId).latency, false);
}

void BannerView::scheduleResult(float delay, bool refresh) {
    // Decided now, not at delivery, so a policy changed in between affects only later results.
    const std::optional<AdFailure> outcome =
        refresh ? AdNetwork::policy().forUnit(m_adUnitId).refreshFailure
                : AdNetwork::loadOutcome(m_adUnitId);
    AdScheduler::schedule(m_owner, Channel::Load, delay,
                          [this, outcome, refresh] { deliverResult(outcome, refresh); });
}

// The next refresh is planned before the handlers run, as they may destroy this view.
void BannerView::deliverResult(std::optional<AdFailure> outcome, bool refresh) {
    const float refreshPeriod = AdNetwork::policy().forUnit(m_adUnitId).refresh;
    // A refresh follows a filled load or any earlier refresh, even a failed one; a failed first
    // load starts none. With a period of 30, a load filled at 2 s refreshes at about 32 s, then 62
    // s.
    if (refreshPeriod > 0.0f && (refresh || !outcome)) {
        scheduleResult(refreshPeriod, true);
    }
    // The loaded flag is left alone on failure, so after a failed refresh the earlier ad still
    // counts as loaded.
    if (outcome) {
        engine::Log::info(
            {"ads: banner ", m_adUnitId, " failed to load: ", failureMessage(*outcome)});
        onAdFailedToLoad.emit(std::string(failureMessage(*outcome)));
        return;
    }
    engine::Log::info({"ads: banner ", m_adUnitId, " loaded"});
    m_loaded = true;
    onAdLoaded.emit();
}

void BannerView::show() {
    if (!m_destroyed) {
        AdNetwork::checkCall(SdkCall::Show, "show banner");
        m_shown = true;
    }
}

void BannerView::hide() {
    if (!m_destroyed) {
        AdNetwork::checkCall(SdkCall::Hide, "hide banner");
        m_shown = false;
    }
}

void BannerView::destroy() {
    if (!m_destroyed) {
        AdNetwork::checkCall(SdkCall::Destroy, "destroy banner");
        release();
    }
}

// May run twice, from destroy and then from the destructor; the second run finds nothing left to
// undo.
void BannerView::release() {
    AdScheduler::cancelAll(m_owner);
    m_destroyed = true;
    m_loaded = false;
    m_shown = false;
    onAdLoaded.clear();
    onAdFailedToLoad.clear();
    onAdOpening.clear();
    onAdClosed.clear();
    onAdLeavingApplication.clear();
}

float BannerView::heightInPixels() const {
    return bannerHeightPixels(m_size, screenHeight(), AdNetwork::screenDensity());
}

float BannerView::widthInPixels() const {
    return bannerWidthPixels(m_size, screenWidth(), AdNetwork::screenDensity());
}

void BannerView::clickByPlayer() {
    if (!m_loaded || !m_shown) {
        return;
    }
    // All three use the same channel and delay, so the scheduler delivers them in the order queued
    // here.
    AdScheduler::schedule(m_owner, Channel::Show, 0.0f, [this] { onAdOpening.emit(); });
    AdScheduler::schedule(m_owner, Channel::Show, 0.0f, [this] { onAdLeavingApplication.emit(); });
    AdScheduler::schedule(m_owner, Channel::Show, 0.0f, [this] { onAdClosed.emit(); });
}

} // namespace platform::ads
