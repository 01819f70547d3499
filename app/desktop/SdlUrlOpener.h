#pragma once
// Opens URLs in a window run through SDL's own opener (no shell). URLs that fail
// UrlCheck are refused with an error in the log, as on the plain desktop.
#include "platform/url/UrlOpener.h"

#include <functional>
#include <string>

namespace app::desktop {

class SdlUrlOpener : public platform::url::UrlOpener {
public:
    // Hands the URL on; true when it went.
    using Opener = std::function<bool(const std::string& url)>;

    explicit SdlUrlOpener(Opener opener = openWithSdl);

    bool open(const std::string& url) override;

    // SDL_OpenURL.
    static bool openWithSdl(const std::string& url);

private:
    Opener m_opener;
};

} // namespace app::desktop
