/*
 * Accepts a URL only when the text before its first colon is a listed scheme and no character is a
 * control character.
 */
#include "platform/url/UrlCheck.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace platform::url {
namespace {

constexpr std::array<std::string_view, 5> kSchemes = {"http", "https", "market", "itms-apps",
                                                      "mailto"};

bool isControl(char c) {
    // std::iscntrl is undefined for negative values, which a plain char above 127 may be.
    return std::iscntrl(static_cast<unsigned char>(c)) != 0;
}

// The scheme before the first ':', compared without case.
bool schemeAllowed(std::string_view url) {
    const size_t colon = url.find(':');
    // "example.com" has no colon, so it is refused.
    if (colon == std::string_view::npos) {
        return false;
    }
    const std::string_view scheme = url.substr(0, colon);
    return std::any_of(kSchemes.begin(), kSchemes.end(), [scheme](std::string_view allowed) {
        // Lengths must match too, so "httpx" is not "http". Only the URL's side is lowered:
        // "HTTPS" matches, but an entry of kSchemes must be lower case.
        return std::equal(
            scheme.begin(), scheme.end(), allowed.begin(), allowed.end(),
            [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
    });
}

} // namespace

bool UrlCheck::allowed(std::string_view url) {
    return schemeAllowed(url) && std::none_of(url.begin(), url.end(), isControl);
}

} // namespace platform::url
