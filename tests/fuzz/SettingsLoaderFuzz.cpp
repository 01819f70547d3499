// Fuzzes the loader of the settings file with arbitrary bytes. Besides never crashing,
// every file it accepts must hold only 32-bit integers and texts, and must come back
// unchanged after being saved and loaded again.
#include "engine/storage/SettingsJson.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>
#include <variant>

namespace {

using engine::SettingsJson;
using engine::SettingsStore;

void require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

bool fitsInt32(const SettingsStore::Value& value) {
    const auto* number = std::get_if<long long>(&value);
    return !number || (*number >= std::numeric_limits<std::int32_t>::min() &&
                       *number <= std::numeric_limits<std::int32_t>::max());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string problem;
    const auto values = SettingsJson::parse(text, problem);
    if (!values) {
        require(!problem.empty());
        return 0;
    }
    for (const auto& [key, value] : *values) {
        require(fitsInt32(value));
    }
    std::string again;
    const auto reloaded = SettingsJson::parse(SettingsJson::serialise(*values), again);
    require(reloaded.has_value() && *reloaded == *values);
    return 0;
}
