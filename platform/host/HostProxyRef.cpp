/*
 * Reads the interface name from the shared Link, where it stays readable after the proxy dies.
 */
#include "platform/host/HostProxyRef.h"

namespace platform::host {

std::string HostProxyRef::interfaceName() const {
    return m_link ? m_link->interfaceName : std::string();
}

} // namespace platform::host
