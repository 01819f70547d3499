/*
 * Forwards calls to the shared instance behind the handle.
 */
#include "platform/host/HostObject.h"

namespace platform::host {

std::string HostObject::className() const {
    return m_instance ? m_instance->className() : std::string();
}

HostValue HostObject::callValue(const std::string& method, const HostArgs& args) {
    // Checked before the dereference, so an empty handle gives a HostError naming the method.
    if (!m_instance) {
        throw HostError("call of " + method + " on an empty host object");
    }
    return m_instance->call(method, args);
}

} // namespace platform::host
