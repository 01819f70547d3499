#pragma once
// The desktop side of the support library "com.pellixplugin.support.Support": banner
// height, toasts, pop-ups and the quit dialog, answered later through the game's proxy
// ("OnPopupsShow", "OnAppTryQuit").
#include "platform/host/HostInstance.h"
#include "platform/host/HostProxyRef.h"

#include <string>

namespace platform::host {

class DesktopSupport : public HostInstance {
public:
    static constexpr const char* kClassName = "com.pellixplugin.support.Support";
    static constexpr const char* kQuitClassName = "com.pellixplugin.support.Quit";

    // Arguments: the current activity and the proxy of the support interface.
    explicit DesktopSupport(const HostArgs& args);

    // Registers the support class and the quit class.
    static void registerClasses();

private:
    int bannerHeight() const;
    void popups(const HostArgs& args);

    HostProxyRef m_proxy;
};

} // namespace platform::host
