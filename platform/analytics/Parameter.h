#pragma once
// One parameter of an analytics event: a name and a value that keeps its type.
#include <cstdint>
#include <string>
#include <variant>

namespace platform::analytics {

using ParameterValue = std::variant<std::string, int64_t, double>;

struct Parameter {
    std::string name;
    ParameterValue value;
    friend bool operator==(const Parameter&, const Parameter&) = default;
};

} // namespace platform::analytics
