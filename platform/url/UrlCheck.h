#pragma once
// Which URLs may be handed to the desktop: a scheme we allow (http, https, market,
// itms-apps, mailto) and no control characters.
#include <string_view>

namespace platform::url {

class UrlCheck {
public:
    UrlCheck() = delete;

    static bool allowed(std::string_view url);
};

} // namespace platform::url
