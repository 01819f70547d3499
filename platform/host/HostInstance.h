#pragma once
// Base of the host side's objects: methods registered by name, called with typed
// arguments, answering a typed value.
#include "platform/host/HostValue.h"

#include <functional>
#include <map>
#include <string>

namespace platform::host {

class HostInstance {
public:
    using Method = std::function<HostValue(const HostArgs& args)>;

    explicit HostInstance(std::string className) : m_className(std::move(className)) {}
    virtual ~HostInstance() = default;
    HostInstance(const HostInstance&) = delete;
    HostInstance& operator=(const HostInstance&) = delete;

    const std::string& className() const { return m_className; }
    // An unknown method raises HostError.
    HostValue call(const std::string& method, const HostArgs& args);

protected:
    void addMethod(std::string name, Method method);

private:
    std::string m_className;
    std::map<std::string, Method, std::less<>> m_methods;
};

} // namespace platform::host
