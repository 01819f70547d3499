#pragma once
// One interstitial unit of the pool: an SDK interstitial of the unit's ad unit id and
// its load status, reporting loads, failures and closes to the pool.
#include "platform/ads/InterstitialAd.h"
#include "plugin/adsonly/IPxAdUnitType.h"
#include "plugin/adsonly/PxInters.h"

#include <memory>
#include <string>

namespace PellixSDKOnlyAdmob {

class PxInterView : public IPxAdUnitType {
public:
    PxInterView(int _index, PxInters::DelOnLoadResult _onInit, PxInters::DelOnLoadResult _onFailed,
                PxInters::DelOnLoadResult _onClosed);
    ~PxInterView() override;

    int GetIndex() const { return m_index; }
    void Init() { Load(); }
    // Ignored while loading or ready; else a fresh SDK interstitial of this price, loading.
    void Load();
    bool IsReady() const;
    void Show();
    void Destroy();

    void OnHandleInterstitialLoaded();
    void OnHandleInterstitialFailedToLoad(const std::string& _message);
    void OnHandleInterstitialOpened();
    void OnHandleInterstitialClosed();
    void OnHandleInterstitialLeftApplication();

    std::unique_ptr<platform::ads::InterstitialAd> m_interView;
    PxInters::DelOnLoadResult mDel_onInit;
    PxInters::DelOnLoadResult mDel_onFailed;
    PxInters::DelOnLoadResult mDel_onClosed;

private:
    void Attach();
    void Detach();
};

} // namespace PellixSDKOnlyAdmob
