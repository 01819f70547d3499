/*
 * Formats numbers and escapes text for the report's writers, each function building a new string
 * and keeping no state.
 */
#include "app/balance/ReportText.h"

#include "engine/base/NumberChars.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace app::balance::text {

std::string fixed(double value, int decimals) {
    if (std::isnan(value)) {
        return {};
    }
    char buffer[64];
    // A number too long for the 64 characters gives the empty string, just as NaN does.
    const auto [end, error] = engine::toCharsFixed(buffer, buffer + sizeof buffer, value, decimals);
    return error == std::errc{} ? std::string(buffer, end) : std::string{};
}

std::string html(std::string_view raw) {
    std::string out;
    // One pass over the raw text, so the & of an entity just added is not escaped again. Text
    // already escaped would be.
    for (const char c : raw) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string json(std::string_view raw) {
    std::string out = "\"";
    for (const char c : raw) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned char>(c));
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

} // namespace app::balance::text
