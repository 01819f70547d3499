#pragma once
// The rewarded-video pool: one unit. Show keeps the least time between two normal
// shows (a show may ignore it) and always answers the caller's callback exactly once.
#include "plugin/PxCallbacks.h"

#include "engine/base/ProcessStatic.h"

#include <functional>
#include <memory>
#include <string>

namespace PellixSDKOnlyAdmob {

class PxRewardView;

class PxRewards {
public:
    // Rewarded-video loading status: true when a video is ready.
    using delegateLoadingStatus = std::function<void(bool _isLoad)>;

    // Builds the unit and starts loading. Only the first pool of a process becomes
    // mc_this and loads.
    PxRewards();
    ~PxRewards();
    PxRewards(const PxRewards&) = delete;
    PxRewards& operator=(const PxRewards&) = delete;

    void Show(bool _isRewardShowIgnory,
              PellixPlugin::Support::OnRewardedNotifier _onRewardedNotifier,
              const std::string& _rewardKey, const std::string& _rewardValue);
    void Load();
    void SetLoadStatus(bool _statusLoad);
    // Sets the listener; true when a video is ready now.
    bool AddLoadingStatus(delegateLoadingStatus _onLoadingStatus);
    void RemoveLoadingStatus();

    delegateLoadingStatus mDel_onLoadingStatus;
    static inline engine::ProcessStatic<PxRewards*> mc_this{nullptr};
    std::unique_ptr<PxRewardView> m_rewardView;
    // Engine time before which a normal show is refused.
    static inline engine::ProcessStatic<float> m_lastShowTime{-100.0f};
};

} // namespace PellixSDKOnlyAdmob
