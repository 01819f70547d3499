/*
 * Keeps the simulated network's state in process-wide statics: the policy, the pending failures,
 * the load record and the ads on screen. Banners and full-screen ads are listed by plain pointer,
 * in order of insertion, and a player's close or click goes to the last suitable one. The lists
 * own nothing, so an ad must be removed from them before it is destroyed.
 */
#include "platform/ads/AdNetwork.h"

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "platform/ads/AdSdkError.h"
#include "platform/ads/AdsSdk.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/FullScreenAd.h"

#include <algorithm>

namespace platform::ads {

void AdNetwork::setUnitPolicy(const std::string& adUnitId, UnitPolicy policy) {
    s_policy.setUnit(adUnitId, std::move(policy));
}

void AdNetwork::setDefaultPolicy(UnitPolicy policy) {
    s_policy.setDefault(std::move(policy));
}

void AdNetwork::failNextCall(SdkCall call, int times) {
    // Adds to the failures still pending, so two requests for one failure make the next two calls
    // fail; a new kind starts from 0.
    s_failures[call] += times;
}

void AdNetwork::checkCall(SdkCall call, std::string_view what) {
    const auto it = s_failures.find(call);
    if (it == s_failures.end() || it->second <= 0) {
        return;
    }
    // Counted down before the throw, so a retry after a single injected failure goes through.
    --it->second;
    throw AdSdkError("ads: " + std::string(what) + " failed");
}

std::optional<AdFailure> AdNetwork::loadOutcome(const std::string& adUnitId) {
    // The order sets which reason wins: an uninitialised SDK, then an empty id, and only then the
    // policy, which therefore cannot make either of those fill.
    if (!AdsSdk::initialized()) {
        return AdFailure::InternalError;
    }
    if (adUnitId.empty()) {
        return AdFailure::InvalidRequest;
    }
    return s_policy.forUnit(adUnitId).failure;
}

void AdNetwork::recordLoad(const std::string& adUnitId, const AdRequest& request) {
    s_loads.push_back({adUnitId, request, engine::Clock::timeExact()});
    engine::Log::info({"ads: load ", adUnitId});
}

FullScreenAd* AdNetwork::shownAd() {
    return s_shown.empty() ? nullptr : s_shown.back();
}

bool AdNetwork::closeShownAd(bool watchedToEnd) {
    FullScreenAd* ad = shownAd();
    if (ad) {
        ad->closeByPlayer(watchedToEnd);
    }
    return ad != nullptr;
}

bool AdNetwork::clickShownAd() {
    FullScreenAd* ad = shownAd();
    if (ad) {
        ad->clickByPlayer();
    }
    return ad != nullptr;
}

std::vector<const BannerView*> AdNetwork::visibleBanners() {
    std::vector<const BannerView*> visible;
    for (const BannerView* banner : s_banners) {
        if (banner->loaded() && banner->shown()) {
            visible.push_back(banner);
        }
    }
    return visible;
}

bool AdNetwork::clickBanner() {
    // Returning right after the click means the iterator is not used again, even if a click
    // handler adds or removes banners.
    for (auto it = s_banners.rbegin(); it != s_banners.rend(); ++it) {
        if ((*it)->loaded() && (*it)->shown()) {
            (*it)->clickByPlayer();
            return true;
        }
    }
    return false;
}

void AdNetwork::addBanner(BannerView& banner) {
    s_banners.push_back(&banner);
}

void AdNetwork::removeBanner(const BannerView& banner) {
    std::erase(s_banners, &banner);
}

void AdNetwork::addShown(FullScreenAd& ad) {
    // Removing it first keeps an ad in the list once at most and moves one that is shown again to
    // the top.
    removeShown(ad);
    s_shown.push_back(&ad);
}

void AdNetwork::removeShown(const FullScreenAd& ad) {
    std::erase(s_shown, &ad);
}

} // namespace platform::ads
