#pragma once
// A typed value crossing the host bridge: an argument or a result. The host side's
// int is 32-bit, its long 64-bit; host objects and proxies travel by reference.
#include "platform/host/HostError.h"
#include "platform/host/HostProxyRef.h"

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace platform::host {

class HostInstance;

using HostValue = std::variant<std::monostate, int32_t, int64_t, float, double, bool, std::string,
                               HostProxyRef, std::shared_ptr<HostInstance>>;
using HostArgs = std::vector<HostValue>;

// The value as T; a value of another type raises HostError.
template <class T> T hostValueAs(const HostValue& value) {
    if constexpr (std::is_void_v<T>) {
        return;
    } else {
        if (const T* typed = std::get_if<T>(&value)) {
            return *typed;
        }
        throw HostError("host value of another type");
    }
}

// Argument i of a host call as T; a missing or mistyped argument raises HostError.
template <class T> T hostArg(const HostArgs& args, size_t i) {
    if (i >= args.size()) {
        throw HostError("missing host argument " + std::to_string(i));
    }
    return hostValueAs<T>(args[i]);
}

} // namespace platform::host
