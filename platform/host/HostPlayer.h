#pragma once
// The engine's player class on the host side; its static field holds the current
// activity that host libraries are built with.
namespace platform::host {

class HostPlayer {
public:
    HostPlayer() = delete;

    static constexpr const char* kClassName = "com.crystalroad.engine.HostPlayer";
    static constexpr const char* kCurrentActivity = "currentActivity";
    static constexpr const char* kActivityClassName = "com.crystalroad.engine.Activity";

    static void registerClass();
};

} // namespace platform::host
