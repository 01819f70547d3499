#pragma once
// One class of the host side as registered with the bridge: how to build an object,
// its static methods and its static fields, all by name.
#include "platform/host/HostInstance.h"
#include "platform/host/HostValue.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace platform::host {

class HostClass {
public:
    using Constructor = std::function<std::shared_ptr<HostInstance>(const HostArgs& args)>;
    using StaticMethod = std::function<HostValue(const HostArgs& args)>;
    using StaticField = std::function<HostValue()>;

    explicit HostClass(std::string name) : m_name(std::move(name)) {}

    const std::string& name() const { return m_name; }

    HostClass& constructor(Constructor make);
    HostClass& staticMethod(std::string method, StaticMethod call);
    HostClass& staticField(std::string field, StaticField read);

    // Each raises HostError when the class has no such member.
    std::shared_ptr<HostInstance> create(const HostArgs& args) const;
    HostValue callStatic(const std::string& method, const HostArgs& args) const;
    HostValue getStatic(const std::string& field) const;

private:
    std::string m_name;
    Constructor m_constructor;
    std::map<std::string, StaticMethod, std::less<>> m_staticMethods;
    std::map<std::string, StaticField, std::less<>> m_staticFields;
};

} // namespace platform::host
