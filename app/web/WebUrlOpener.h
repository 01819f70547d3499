#pragma once
// Opens a URL in a new browser tab, with no way back to the game's page, for the schemes
// the desktop opener accepts; any other URL is refused.
#include "platform/url/UrlOpener.h"

namespace app::web {

class WebUrlOpener : public platform::url::UrlOpener {
public:
    bool open(const std::string& url) override;
};

} // namespace app::web
