#pragma once
// One banner unit of the pool: an SDK banner view of the unit's ad unit id, its load
// status and its last failure, reporting loads and failures to the pool.
#include "platform/ads/BannerView.h"
#include "plugin/adsonly/IPxAdUnitType.h"

#include <memory>
#include <string>

namespace PellixSDKOnlyAdmob {

class PxBannerView : public IPxAdUnitType {
public:
    PxBannerView(int _index, PxBanners::DelOnLoadResult _onInit,
                 PxBanners::DelOnLoadResult _onFailed);
    ~PxBannerView() override;

    int GetIndex() const { return m_index; }
    // A fresh SDK view of this price, loading; an SDK call that fails counts as a failed
    // load.
    void Init(platform::ads::BannerSize _adSize, platform::ads::AdPosition _adPosition);
    void Destroy();
    void Show();
    void Hide();
    // Hands the pool the height as twice its share of the screen height.
    void SetBannerHeight(float _bannerHeight);

    void OnHandleAdLoaded();
    void OnHandleAdFailedToLoad(const std::string& _message);
    void OnHandleAdOpened();
    void OnHandleAdClosed();
    void OnHandleAdLeftApplication();

    std::unique_ptr<platform::ads::BannerView> m_bannerView;
    PxBanners::DelOnLoadResult mDel_onInit;
    PxBanners::DelOnLoadResult mDel_onFailed;
    PxBanners::BannerFailedCode me_failedCode = PxBanners::BannerFailedCode::_NONE;

private:
    // The unit failed with that code: the pool walks down its waterfall.
    void LoadFailed(PxBanners::BannerFailedCode _code);
    void Attach();
    void Detach();
};

} // namespace PellixSDKOnlyAdmob
