/*
 * Collects one host class through chained registration calls and later serves creation, static
 * calls and static reads by name. The serving side only looks up and runs what was stored, so
 * registration has to come first; a lookup that finds nothing throws HostError with the class name
 * in it.
 */
#include "platform/host/HostClass.h"

namespace platform::host {

HostClass& HostClass::constructor(Constructor make) {
    m_constructor = std::move(make);
    return *this;
}

HostClass& HostClass::staticMethod(std::string method, StaticMethod call) {
    // Registering a name again replaces the earlier function, where emplace would keep the first.
    m_staticMethods.insert_or_assign(std::move(method), std::move(call));
    return *this;
}

HostClass& HostClass::staticField(std::string field, StaticField read) {
    m_staticFields.insert_or_assign(std::move(field), std::move(read));
    return *this;
}

std::shared_ptr<HostInstance> HostClass::create(const HostArgs& args) const {
    // Calling an empty std::function would throw std::bad_function_call, which a handler for
    // HostError does not catch.
    if (!m_constructor) {
        throw HostError("host class " + m_name + " cannot be created");
    }
    return m_constructor(args);
}

HostValue HostClass::callStatic(const std::string& method, const HostArgs& args) const {
    const auto found = m_staticMethods.find(method);
    if (found == m_staticMethods.end()) {
        throw HostError("no static method " + method + " on host class " + m_name);
    }
    return found->second(args);
}

HostValue HostClass::getStatic(const std::string& field) const {
    const auto found = m_staticFields.find(field);
    if (found == m_staticFields.end()) {
        throw HostError("no static field " + field + " on host class " + m_name);
    }
    // The reader runs on each read, so the value may differ between reads.
    return found->second();
}

} // namespace platform::host
