/*
 * Runs the banner waterfall across units indexed by price, where a higher index means a higher
 * price. Loading starts at the top index; each unit reports back through OnLoaded or OnFailed,
 * which switch the visible banner or start the next lower unit. mc_bannerActive is the state both
 * share: it points into mm_bannersView, owns nothing, and is null while no banner is chosen. When
 * the lowest unit fails, network failures are handed to the manager's retry sequence.
 */
#include "plugin/adsonly/PxBanners.h"

#include "plugin/adsonly/PellixSDKOnlyAdmob.h"
#include "plugin/adsonly/Platforms.h"
#include "plugin/adsonly/PxBannerView.h"

#include "engine/app/Screen.h"
#include "engine/world/World.h"

namespace PellixSDKOnlyAdmob {

namespace {
// Landscape phones whose host reports a low banner height take the standard size.
constexpr int kNarrowLandscapeHeight = 400;
} // namespace

// The pool is published in mc_this once it is built: SDK events reach it between frames,
// never during its construction, and a construction that fails leaves no instance behind.
PxBanners::PxBanners() {
    // A later pool keeps its units null, so its loads, Show and Hide do nothing.
    if (mc_this) {
        return;
    }
    // The size has to be settled before BannerViewInit, which passes it to the SDK view.
    if (UseStandardSize()) {
        m_adSize = platform::ads::BannerSize::Standard;
    }
    for (int i = 0; i < kBannerCount; ++i) {
        mm_bannersView[i] = std::make_unique<PxBannerView>(
            i, [this](PxBannerView& _unit) { OnLoaded(_unit); },
            [this](PxBannerView& _unit) { OnFailed(_unit); });
    }
    // The load may fail at once and run OnFailed right here, so all units must exist by now.
    BannerViewInit();
    if (PellixSDKOnlyAdmob* manager = PellixSDKOnlyAdmob::getInstance()) {
        manager->CreateInters();
    }
    mc_this = this;
}

PxBanners::~PxBanners() {
    // A pool that was never published must not clear the pointer to the one that was.
    if (mc_this == this) {
        mc_this = nullptr;
    }
}

bool PxBanners::UseStandardSize() const {
    const engine::ScreenOrientation orientation = engine::World::current().screen().orientation();
    const bool landscape = orientation == engine::ScreenOrientation::LandscapeLeft ||
                           orientation == engine::ScreenOrientation::LandscapeRight;
    // In landscape a height of 400 gives the standard size and 401 keeps Smart. The default of
    // 1090, used before the support object exists, keeps Smart too.
    return landscape && Platforms::GetBannerHeight() <= kNarrowLandscapeHeight;
}

PxBannerView* PxBanners::Unit(int _index) const {
    return _index >= 0 && _index < kBannerCount ? mm_bannersView[_index].get() : nullptr;
}

void PxBanners::BannerViewInit() {
    BannerViewInit(kBannerCount - 1);
}

void PxBanners::BannerViewInit(int _index) {
    if (PxBannerView* unit = Unit(_index)) {
        unit->Init(m_adSize, m_adPosition);
    }
}

void PxBanners::OnLoaded(PxBannerView& _bannerView) {
    // Only a strictly higher price replaces the active banner. With unit 1 active, a load of unit
    // 2 hides 1 and shows 2, while a load of unit 0 or a repeated load of 1 changes nothing.
    if (mc_bannerActive && mc_bannerActive->GetIndex() >= _bannerView.GetIndex()) {
        return;
    }
    if (mc_bannerActive) {
        mc_bannerActive->Hide();
    }
    mc_bannerActive = &_bannerView;
    _bannerView.Show();
}

void PxBanners::OnFailed(PxBannerView& _bannerView) {
    // With nothing on screen, a failure of unit 2 starts unit 1, and a failure of 1 starts 0. That
    // Init can fail immediately and re-enter this method for the lower unit before returning.
    if (!mc_bannerActive) {
        if (_bannerView.GetIndex() >= 1) {
            BannerViewInit(_bannerView.GetIndex() - 1);
        }
        // Checked again because the nested load may have produced an active banner.
        if (mc_bannerActive) {
            return;
        }
    } else if (mc_bannerActive == &_bannerView) {
        // Clearing the active unit lets a later load of any price take its place.
        _bannerView.Hide();
        mc_bannerActive = nullptr;
    } else {
        return;
    }
    // Index 0 is the end of the waterfall; failures of higher units stop here. Example: unit 2
    // failed on the network, 1 and 0 had no fill, so only unit 2 is destroyed and the retry
    // sequence starts.
    if (_bannerView.GetIndex() == 0 &&
        _bannerView.me_adUnitLoadStatus == AdUnitLoadStatus::failed) {
        DestroyNetworkFailures();
    }
}

// The waterfall ended without a banner: only units that failed on the network are
// worth another try.
void PxBanners::DestroyNetworkFailures() {
    bool destroyed = false;
    for (int i = kBannerCount - 1; i >= 0; --i) {
        PxBannerView* unit = Unit(i);
        if (unit && unit->me_failedCode == BannerFailedCode::_NETWORK_ERROR) {
            unit->Destroy();
            destroyed = true;
        }
    }
    PellixSDKOnlyAdmob* manager = PellixSDKOnlyAdmob::getInstance();
    // One sequence is started however many units were destroyed, and none if no unit failed on the
    // network.
    if (destroyed && manager) {
        manager->startSequence("IEBannersLoad", manager->IEBannersLoad());
    }
}

void PxBanners::SetBannerHeight(float _bannerHeight) {
    // Stored even without a listener, so GetBannerHeight can still supply it later.
    m_bannerHeight = _bannerHeight;
    if (mDel_onBannerHeight) {
        mDel_onBannerHeight(_bannerHeight);
    }
}

void PxBanners::Show() {
    if (mc_bannerActive) {
        mc_bannerActive->Show();
    }
}

void PxBanners::Hide() {
    if (mc_bannerActive) {
        mc_bannerActive->Hide();
    }
}

} // namespace PellixSDKOnlyAdmob
