#pragma once
// A named analytics event with its parameters, in the order they were given.
#include "platform/analytics/Parameter.h"

#include <string>
#include <vector>

namespace platform::analytics {

struct Event {
    std::string name;
    std::vector<Parameter> parameters;
    friend bool operator==(const Event&, const Event&) = default;
};

} // namespace platform::analytics
