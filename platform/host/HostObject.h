#pragma once
// The game's handle of a host object: calls its methods by name with typed arguments
// and a typed result. An empty handle raises HostError on every call.
#include "platform/host/HostInstance.h"
#include "platform/host/HostProxy.h"
#include "platform/host/HostValue.h"

#include <concepts>
#include <memory>
#include <string>
#include <utility>

namespace platform::host {

class HostObject;

// Host call arguments: plain values, host objects (by reference) and proxies.
template <class T>
requires std::constructible_from<HostValue, T> HostValue toHostValue(T&& value) {
    return HostValue(std::forward<T>(value));
}
HostValue toHostValue(const HostObject& object);
inline HostValue toHostValue(const HostProxy& proxy) {
    return proxy.ref();
}

template <class... Args> HostArgs hostArgs(Args&&... args) {
    return HostArgs{toHostValue(std::forward<Args>(args))...};
}

class HostObject {
public:
    HostObject() = default;
    explicit HostObject(std::shared_ptr<HostInstance> instance) : m_instance(std::move(instance)) {}

    bool empty() const { return !m_instance; }
    // Empty for an empty handle.
    std::string className() const;
    const std::shared_ptr<HostInstance>& instance() const { return m_instance; }

    template <class R = void, class... Args> R call(const std::string& method, Args&&... args) {
        return hostValueAs<R>(callValue(method, hostArgs(std::forward<Args>(args)...)));
    }
    HostValue callValue(const std::string& method, const HostArgs& args);

private:
    std::shared_ptr<HostInstance> m_instance;
};

inline HostValue toHostValue(const HostObject& object) {
    return object.instance();
}

// A host object that came back as a value.
template <> inline HostObject hostValueAs<HostObject>(const HostValue& value) {
    return HostObject(hostValueAs<std::shared_ptr<HostInstance>>(value));
}

} // namespace platform::host
