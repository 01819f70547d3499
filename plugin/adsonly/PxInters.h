#pragma once
// The interstitial pool: three interstitial units priced low, medium and high. It loads
// the highest price first and walks down one price on each failure; the lowest retries
// through the manager's IEIntersLoad. Show keeps the least time between two shown
// interstitials; a show with nothing ready counts as a miss and reloads at once.
#include "plugin/adsonly/PxBanners.h"

#include "engine/base/ProcessStatic.h"

#include <array>
#include <functional>
#include <memory>

namespace PellixSDKOnlyAdmob {

class PxInterView;

class PxInters {
public:
    using DelOnLoadResult = std::function<void(PxInterView& _interView)>;

    static constexpr int kInterCount = 3;

    // Builds the units and loads the highest price, then lets the manager go on with
    // the rewarded pool. Only the first pool of a process becomes mc_this and loads.
    PxInters();
    ~PxInters();
    PxInters(const PxInters&) = delete;
    PxInters& operator=(const PxInters&) = delete;

    // Loads the highest price.
    void InterViewInit();
    void InterViewInit(int _index);
    void OnLoaded(PxInterView& _interView);
    void OnFailed(PxInterView& _interView);
    void OnClosed(PxInterView& _interView);
    // The game's call on every screen change.
    void Show();
    void Miss();

    static inline engine::ProcessStatic<PxInters*> mc_this{nullptr};
    std::array<std::unique_ptr<PxInterView>, kInterCount> mm_intersView;
    // The last unit that finished loading.
    PxInterView* mc_interActive = nullptr;
    // Engine time before which no interstitial shows.
    float m_lastShowTime = -100.0f;

private:
    PxInterView* Unit(int _index) const;
};

} // namespace PellixSDKOnlyAdmob
