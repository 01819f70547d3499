/*
 * Runs host methods by looking their name up in a map that derived classes fill through addMethod.
 */
#include "platform/host/HostInstance.h"

namespace platform::host {

HostValue HostInstance::call(const std::string& method, const HostArgs& args) {
    const auto found = m_methods.find(method);
    if (found == m_methods.end()) {
        throw HostError("no method " + method + " on host class " + m_className);
    }
    return found->second(args);
}

void HostInstance::addMethod(std::string name, Method method) {
    // Adding a name twice keeps the later method, so a derived class can replace one its base
    // added.
    m_methods.insert_or_assign(std::move(name), std::move(method));
}

} // namespace platform::host
