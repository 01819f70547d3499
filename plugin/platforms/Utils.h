#pragma once
// The class names of the host side's full plug-in, and of the engine's player class
// that holds the current activity.
#include "platform/host/HostPlayer.h"

namespace PellixPlugin::Support {

class Utils {
public:
    Utils() = delete;

    static constexpr const char* PellixSDK = "com.pellixads.pellixplugin.PellixSDK";
    static constexpr const char* IOnHostSDK = "com.pellixads.pellixplugin.IOnHostSDK";
    static constexpr const char* NotifierAdUnitType =
        "com.pellixads.pellixplugin.NotifierAdUnitType";
    static constexpr const char* IOnNotifier = "com.pellixads.pellixplugin.IOnNotifier";
    static constexpr const char* EnginePlayer = platform::host::HostPlayer::kClassName;
};

} // namespace PellixPlugin::Support
