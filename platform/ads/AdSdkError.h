#pragma once
// Raised by an SDK call that fails outright (for tests, injected through AdNetwork).
#include <stdexcept>
#include <string>

namespace platform::ads {

class AdSdkError : public std::runtime_error {
public:
    explicit AdSdkError(const std::string& what) : std::runtime_error(what) {}
};

} // namespace platform::ads
