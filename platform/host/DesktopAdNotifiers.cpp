/*
 * Keeps, for each ad unit type, the list of proxies the game has registered, and turns a raised
 * event into a queued call to each of them. registerClass() publishes one static method per type,
 * which lead to add(); raise() and registered() then read the same s_notifiers map with the same
 * suffix as key.
 */
#include "platform/host/DesktopAdNotifiers.h"

#include "platform/host/HostBridge.h"
#include "platform/host/HostCallLog.h"
#include "platform/host/HostInstance.h"
#include "platform/host/HostProxy.h"

#include "engine/base/MainThreadQueue.h"

#include <algorithm>
#include <memory>

namespace platform::host {

void DesktopAdNotifiers::registerClass() {
    HostClass notifiers(kClassName);
    for (const char* type : {kBanner, kInterstitial, kReward}) {
        const std::string adUnitType = type;
        // The suffix is captured by value as a string, so each lambda keeps its own type after the
        // loop ends: "_BANNER" gives "AddNotifier_BANNER".
        notifiers.staticMethod("AddNotifier" + adUnitType, [adUnitType](const HostArgs& args) {
            return add(adUnitType, args);
        });
    }
    HostBridge::registerClass(std::move(notifiers));
}

// Answers the registration as the host side does: with an object for later calls.
HostValue DesktopAdNotifiers::add(const std::string& adUnitType, const HostArgs& args) {
    const HostProxyRef proxy = hostArg<HostProxyRef>(args, 0);
    // Checked before anything is stored, so a refused proxy is neither listed nor recorded.
    if (proxy.interfaceName() != kNotifierInterface) {
        throw HostError(std::string(kClassName) + " needs a proxy of " + kNotifierInterface);
    }
    s_notifiers[adUnitType].push_back(proxy);
    HostCallLog::record("AddNotifier" + adUnitType, args);
    return std::make_shared<HostInstance>(kClassName);
}

void DesktopAdNotifiers::raise(const std::string& adUnitType, const std::string& event,
                               HostArgs args) {
    const auto found = s_notifiers.find(adUnitType);
    if (found == s_notifiers.end()) {
        return;
    }
    // The list is copied when the event is raised, so a proxy registered before the queue runs
    // does not get this event.
    engine::MainThreadQueue::post([proxies = found->second, event, args = std::move(args)] {
        for (const HostProxyRef& proxy : proxies) {
            callBack(proxy, event, args);
        }
    });
}

size_t DesktopAdNotifiers::registered(const std::string& adUnitType) {
    const auto found = s_notifiers.find(adUnitType);
    if (found == s_notifiers.end()) {
        return 0;
    }
    return static_cast<size_t>(std::count_if(found->second.begin(), found->second.end(),
                                             [](const HostProxyRef& p) { return p.alive(); }));
}

} // namespace platform::host
