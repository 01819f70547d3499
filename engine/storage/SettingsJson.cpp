/*
 * Converts between the settings map and its JSON text. Reading goes through the nlohmann parser
 * and then a check of each value, and the first bad value rejects the whole text, so a caller gets
 * a complete map or nothing. Writing builds no library document: it appends straight into the
 * caller's string through JsonText, and the map's own order gives the key order.
 */
#include "engine/storage/SettingsJson.h"

#include "engine/storage/JsonText.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>

namespace engine {
namespace {
using nlohmann::json;

std::string quoted(const std::string& text) {
    // The default error handler would make dump throw on a string that is not UTF-8; replace keeps
    // the problem message buildable.
    return json(text).dump(-1, ' ', false, json::error_handler_t::replace);
}

void appendValue(std::string& out, const SettingsStore::Value& value) {
    if (const long long* number = std::get_if<long long>(&value)) {
        JsonText::appendInteger(out, *number);
    } else {
        JsonText::appendString(out, std::get<std::string>(value));
    }
}

std::optional<SettingsStore::Value> toValue(const json& value) {
    if (value.is_string()) {
        return SettingsStore::Value{value.get<std::string>()};
    }
    if (value.is_number_unsigned()) {
        const auto n = value.get<std::uint64_t>();
        // The parser stores non-negative integers as unsigned, so only the upper bound matters:
        // 2147483647 passes, 2147483648 ends as empty.
        if (n <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
            return SettingsStore::Value{static_cast<long long>(n)};
        }
    } else if (value.is_number_integer()) {
        // is_number_integer is true of unsigned numbers too, so this branch relies on the test
        // before it; from parsed text only negatives get here.
        const auto n = value.get<std::int64_t>();
        if (n >= std::numeric_limits<std::int32_t>::min() &&
            n <= std::numeric_limits<std::int32_t>::max()) {
            return SettingsStore::Value{static_cast<long long>(n)};
        }
    }
    return std::nullopt;
}
} // namespace

std::optional<SettingsStore::Values> SettingsJson::parse(std::string_view text,
                                                         std::string& problem) {
    // With exceptions turned off, a syntax error comes back as a discarded value.
    const json document = json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        problem = "is not valid JSON";
        return std::nullopt;
    }
    if (!document.is_object()) {
        problem = "is not a JSON object";
        return std::nullopt;
    }
    SettingsStore::Values values;
    for (const auto& [key, item] : document.items()) {
        auto value = toValue(item);
        if (!value) {
            problem = "holds a value under " + quoted(key) +
                      " that is neither a 32-bit integer nor a text";
            return std::nullopt;
        }
        values.emplace(key, std::move(*value));
    }
    return values;
}

std::string SettingsJson::serialise(const SettingsStore::Values& values, Form form) {
    std::string text;
    serialiseInto(values, text, form);
    return text;
}

// The layout of the JSON library's dump with an indent of 2 (or none), keys in order.
void SettingsJson::serialiseInto(const SettingsStore::Values& values, std::string& out, Form form) {
    const bool indented = form == Form::Indented;
    out.clear();
    out += '{';
    bool first = true;
    for (const auto& [key, value] : values) {
        out += first ? "" : ",";
        out += indented ? "\n  " : "";
        JsonText::appendString(out, key);
        out += indented ? ": " : ":";
        appendValue(out, value);
        first = false;
    }
    // An empty map gives "{}" and a newline in both forms.
    out += indented && !values.empty() ? "\n}\n" : "}\n";
}

} // namespace engine
