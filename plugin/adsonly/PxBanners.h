#pragma once
// The banner pool: three banner units priced low, medium and high. It loads the highest
// price first and walks down one price on each failure; the best loaded unit is the one
// on screen. When the whole waterfall failed and some unit failed on the network, the
// manager's IEBannersLoad retries it after a random wait.
#include "platform/ads/AdLayout.h"

#include "engine/base/ProcessStatic.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

namespace PellixSDKOnlyAdmob {

class PxBannerView;

class PxBanners {
public:
    enum class AdUnitLoadStatus : int32_t { none = 0, loading = 1, ready = 2, failed = 3 };
    enum class BannerFailedCode : int32_t {
        _NONE = 0,
        _INTERNAL_ERROR = 1,
        _INVALID_REQUEST = 2,
        _NETWORK_ERROR = 3,
        _NO_FILL = 4
    };
    using DelOnBannerHeight = std::function<void(float _bannerHeight)>;
    using DelOnLoadResult = std::function<void(PxBannerView& _bannerView)>;

    static constexpr int kBannerCount = 3;

    // Builds the units and loads the highest price, then lets the manager go on with
    // the interstitial pool. Only the first pool of a process becomes mc_this and loads.
    PxBanners();
    ~PxBanners();
    PxBanners(const PxBanners&) = delete;
    PxBanners& operator=(const PxBanners&) = delete;

    // Loads the highest price.
    void BannerViewInit();
    void BannerViewInit(int _index);
    void OnLoaded(PxBannerView& _bannerView);
    void OnFailed(PxBannerView& _bannerView);
    void SetBannerHeight(float _bannerHeight);
    float GetBannerHeight() const { return m_bannerHeight; }
    void Show();
    void Hide();

    // Optional listener for banner height changes.
    static inline engine::ProcessStatic<DelOnBannerHeight> mDel_onBannerHeight;
    // Twice the banner's share of the screen height.
    float m_bannerHeight = 0.0f;
    static inline engine::ProcessStatic<PxBanners*> mc_this{nullptr};
    std::array<std::unique_ptr<PxBannerView>, kBannerCount> mm_bannersView;
    PxBannerView* mc_bannerActive = nullptr;
    platform::ads::BannerSize m_adSize = platform::ads::BannerSize::Smart;
    platform::ads::AdPosition m_adPosition = platform::ads::AdPosition::Bottom;

private:
    PxBannerView* Unit(int _index) const;
    bool UseStandardSize() const;
    void DestroyNetworkFailures();
};

} // namespace PellixSDKOnlyAdmob
