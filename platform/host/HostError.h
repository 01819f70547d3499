#pragma once
// Raised by the host bridge: an unknown class, method or field, a wrong argument or
// result type, or a proxy that no longer exists.
#include <stdexcept>
#include <string>

namespace platform::host {

class HostError : public std::runtime_error {
public:
    explicit HostError(const std::string& what) : std::runtime_error(what) {}
};

} // namespace platform::host
