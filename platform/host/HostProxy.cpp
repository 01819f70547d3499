/*
 * Links a game object to the references the host side holds. Both share one Link, so a callback
 * first looks up the target there and then runs invoke, which goes to the handler unless a derived
 * class overrides it.
 */
#include "platform/host/HostProxy.h"

#include "engine/base/Log.h"

namespace platform::host {

HostProxy::HostProxy(std::string interfaceName, Handler handler)
    : m_link(
          std::make_shared<HostProxyRef::Link>(HostProxyRef::Link{this, std::move(interfaceName)})),
      m_handler(std::move(handler)) {}

HostProxy::~HostProxy() {
    // The Link outlives the proxy while references remain; clearing the target makes them see
    // null, not a dangling pointer.
    m_link->target = nullptr;
}

const std::string& HostProxy::interfaceName() const {
    return m_link->interfaceName;
}

HostValue HostProxy::invoke(const std::string& method, const HostArgs& args) {
    if (!m_handler) {
        throw HostError("no method " + method + " on proxy of " + interfaceName());
    }
    return m_handler(method, args);
}

void callBack(const HostProxyRef& proxy, const std::string& method, const HostArgs& args) {
    HostProxy* target = proxy.target();
    if (!target) {
        return;
    }
    // Only HostError stops here; other exceptions from a handler reach the caller.
    try {
        target->invoke(method, args);
    } catch (const HostError& e) {
        engine::Log::error("host callback " + method + ": " + e.what());
    }
}

} // namespace platform::host
