/*
 * Takes a full-screen ad from load through show to close, with the events delivered later by
 * AdScheduler. A load fixes its outcome at once, show uses up the loaded ad and queues opening,
 * click and close, and the virtual deliver methods let a subclass add events of its own. The
 * queued callbacks capture this, which is why release cancels them all.
 */
#include "platform/ads/FullScreenAd.h"

#include "engine/base/Log.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/AdScheduler.h"

namespace platform::ads {

using Channel = AdScheduler::Channel;

FullScreenAd::FullScreenAd(Kind kind, std::string adUnitId)
    : m_kind(kind), m_owner(AdScheduler::newOwner()), m_adUnitId(std::move(adUnitId)) {}

FullScreenAd::~FullScreenAd() {
    release();
}

void FullScreenAd::load(std::string adUnitId, const AdRequest& request) {
    if (m_released) {
        return;
    }
    AdNetwork::checkCall(SdkCall::Load, "load");
    m_adUnitId = std::move(adUnitId);
    // Cleared before the result is known: if the new load fails, the earlier ad is gone too.
    m_loaded = false;
    AdScheduler::cancel(m_owner, Channel::Load);
    AdNetwork::recordLoad(m_adUnitId, request);
    const std::optional<AdFailure> outcome = AdNetwork::loadOutcome(m_adUnitId);
    const float latency = AdNetwork::policy().forUnit(m_adUnitId).latency;
    AdScheduler::schedule(m_owner, Channel::Load, latency, [this, outcome] {
        if (outcome) {
            engine::Log::info({"ads: ", m_adUnitId, " failed to load: ", failureMessage(*outcome)});
            onAdFailedToLoad.emit(std::string(failureMessage(*outcome)));
            return;
        }
        engine::Log::info({"ads: ", m_adUnitId, " loaded"});
        m_loaded = true;
        onAdLoaded.emit();
    });
}

void FullScreenAd::show() {
    if (m_released) {
        return;
    }
    AdNetwork::checkCall(SdkCall::Show, "show");
    if (!m_loaded) {
        engine::Log::warning("ads: " + m_adUnitId + " is not loaded and cannot show");
        return;
    }
    engine::Log::info({"ads: show ", m_adUnitId});
    const UnitPolicy policy = AdNetwork::policy().forUnit(m_adUnitId);
    m_loaded = false;
    m_onScreen = true;
    AdNetwork::addShown(*this);
    // Queued ahead of the click and the close, so even with closeAfter 0 the handlers hear
    // opening, leaving, closed in that order.
    AdScheduler::schedule(m_owner, Channel::Show, 0.0f, [this] { deliverOpened(); });
    if (policy.click) {
        clickByPlayer();
    }
    if (policy.closeAfter) {
        const bool watched = policy.watched;
        AdScheduler::schedule(m_owner, Channel::Close, *policy.closeAfter, [this, watched] {
            // Off the screen before the handlers run, so a handler for closing no longer finds
            // this ad on screen.
            leaveScreen();
            deliverFinished(watched);
        });
    }
}

void FullScreenAd::closeByPlayer(bool watchedToEnd) {
    // The flag drops at once while the closed event comes later, so a second call in between is
    // ignored and cannot replace the first one's watchedToEnd.
    if (!m_onScreen) {
        return;
    }
    leaveScreen();
    // Removes the timed close so that closing is reported once: with closeAfter 5, a player
    // closing after 2 s gets the event then and none at 5 s.
    AdScheduler::cancel(m_owner, Channel::Close);
    AdScheduler::schedule(m_owner, Channel::Close, 0.0f,
                          [this, watchedToEnd] { deliverFinished(watchedToEnd); });
}

void FullScreenAd::clickByPlayer() {
    if (m_onScreen) {
        AdScheduler::schedule(m_owner, Channel::Show, 0.0f,
                              [this] { onAdLeavingApplication.emit(); });
    }
}

void FullScreenAd::deliverOpened() {
    onAdOpening.emit();
}

void FullScreenAd::deliverFinished(bool watchedToEnd) {
    (void)watchedToEnd;
    engine::Log::info({"ads: ", m_adUnitId, " closed"});
    onAdClosed.emit();
}

void FullScreenAd::leaveScreen() {
    m_onScreen = false;
    AdNetwork::removeShown(*this);
}

void FullScreenAd::resetState() {
    AdScheduler::cancelAll(m_owner);
    leaveScreen();
    m_loaded = false;
    onAdLoaded.clear();
    onAdFailedToLoad.clear();
    onAdOpening.clear();
    onAdClosed.clear();
    onAdLeavingApplication.clear();
}

void FullScreenAd::release() {
    resetState();
    m_released = true;
}

} // namespace platform::ads
