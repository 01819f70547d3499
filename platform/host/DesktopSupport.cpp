/*
 * Makes the support object from an activity and a proxy, and serves its methods through lambdas
 * added in the constructor. Toasts and dialogs go to the presenter of DesktopHost, and the quit
 * answer returns through m_proxy. The quit class registered beside it is a plain host object whose
 * constructions are counted.
 */
#include "platform/host/DesktopSupport.h"

#include "platform/host/DesktopHost.h"
#include "platform/host/HostBridge.h"
#include "platform/host/HostDialogs.h"
#include "platform/host/HostProxy.h"

#include "engine/app/Screen.h"
#include "engine/world/World.h"

namespace platform::host {
namespace {

constexpr const char* kSupportInterface = "com.pellixplugin.support.IOnSupport";

} // namespace

DesktopSupport::DesktopSupport(const HostArgs& args) : HostInstance(kClassName) {
    // The activity must be a host object; the desktop side needs nothing of it.
    hostArg<std::shared_ptr<HostInstance>>(args, 0);
    // Stored before the methods are added, because the dialog methods read m_proxy when they are
    // called.
    m_proxy = hostArg<HostProxyRef>(args, 1);
    if (m_proxy.interfaceName() != kSupportInterface) {
        throw HostError(std::string(kClassName) + " needs a proxy of " + kSupportInterface);
    }
    // This lambda and the two dialog ones capture this, so they must not outlive the object.
    addMethod("GetBannerHeight", [this](const HostArgs&) -> HostValue { return bannerHeight(); });
    addMethod("ToastShow", [](const HostArgs& a) -> HostValue {
        DesktopHost::presenter().showToast(hostArg<int32_t>(a, 0), hostArg<std::string>(a, 1));
        return {};
    });
    addMethod("PopupsShow", [this](const HostArgs& a) -> HostValue {
        popups(a);
        return {};
    });
    addMethod("AppTryQuitShow", [this](const HostArgs& a) -> HostValue {
        // The presenter is looked up on each call, so one installed after this object was made is
        // used too.
        DesktopHost::presenter().askQuit(hostArg<int32_t>(a, 0),
                                         HostDialogs::answerTo(m_proxy, "OnAppTryQuit"));
        return {};
    });
}

void DesktopSupport::registerClasses() {
    HostBridge::registerClass(
        HostClass(kClassName)
            .constructor([](const HostArgs& args) -> std::shared_ptr<HostInstance> {
                return std::make_shared<DesktopSupport>(args);
            }));
    HostBridge::registerClass(
        HostClass(kQuitClassName).constructor([](const HostArgs&) -> std::shared_ptr<HostInstance> {
            // Counted per construction; quitObjectsMade() reads the total.
            DesktopHost::noteQuitObjectMade();
            return std::make_shared<HostInstance>(kQuitClassName);
        }));
}

// The height of the screen the game runs on, in pixels.
int DesktopSupport::bannerHeight() const {
    // The cast drops any fraction of a pixel, and without a current world the result is 0.
    return engine::World::hasCurrent()
               ? static_cast<int>(engine::World::current().screen().height())
               : 0;
}

// Title, message and one to three button texts.
void DesktopSupport::popups(const HostArgs& args) {
    HostDialogs::askPopup(args, m_proxy);
}

} // namespace platform::host
