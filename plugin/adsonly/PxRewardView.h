#pragma once
// The rewarded-video unit: drives the SDK's single rewarded-video object and keeps the
// pending result callback with the key and value to hand back.
#include "plugin/PxCallbacks.h"
#include "plugin/adsonly/IPxAdUnitType.h"

#include "engine/base/ProcessStatic.h"
#include "platform/ads/RewardedVideoAd.h"

#include <string>

namespace PellixSDKOnlyAdmob {

class PxRewardView : public IPxAdUnitType {
public:
    PxRewardView();
    ~PxRewardView() override;
    PxRewardView(const PxRewardView&) = delete;
    PxRewardView& operator=(const PxRewardView&) = delete;

    // Attaches the handlers to the SDK object, once per process.
    void Create();
    void Load();
    // True when a loaded video is shown; else answers false at once and loads again.
    bool Show(PellixPlugin::Support::OnRewardedNotifier _onRewardedNotifier,
              const std::string& _key, const std::string& _value);
    // Answers the pending callback, if any, and clears it.
    void OnFinish(bool _isFinish);

    void OnHandleRewardLoaded();
    void OnHandleRewardFailedToLoad(const std::string& _message);
    void OnHandleRewardOpening();
    void OnHandleRewardStarted();
    void OnHandleRewardClosed();
    void OnHandleRewarded(const platform::ads::Reward& _reward);
    void OnHandleRewardLeftApplication();

    platform::ads::RewardedVideoAd* m_rewardView = nullptr;
    static inline engine::ProcessStatic<bool> m_isInit{false};
    static inline engine::ProcessStatic<PellixPlugin::Support::OnRewardedNotifier>
        m_onRewardedNotifier;
    static inline engine::ProcessStatic<std::string> m_key;
    static inline engine::ProcessStatic<std::string> m_value;

private:
    void Detach();

    bool m_attached = false;
};

} // namespace PellixSDKOnlyAdmob
