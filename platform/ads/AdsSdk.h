#pragma once
// Start-up of the advertising SDK: the application id and the iOS option to pause the
// application while a full-screen ad covers it. Loads before initialisation fail with
// "Internal Error".
#include "engine/base/ProcessStatic.h"

#include <string>

namespace platform::ads {

class AdsSdk {
public:
    AdsSdk() = delete;

    static void initialize(const std::string& appId);
    static bool initialized() { return s_initialized; }
    static const std::string& appId() { return s_appId; }

    static void setiOSAppPauseOnBackground(bool pause) { s_pauseOnBackground = pause; }
    static bool iOSAppPauseOnBackground() { return s_pauseOnBackground; }

private:
    static inline engine::ProcessStatic<bool> s_initialized{false};
    static inline engine::ProcessStatic<std::string> s_appId;
    static inline engine::ProcessStatic<bool> s_pauseOnBackground{false};
};

} // namespace platform::ads
