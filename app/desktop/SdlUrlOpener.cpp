/*
 * Checks a URL before handing it to the opener function, and reports a refusal by either as false
 * with a line in the log.
 */
#include "app/desktop/SdlUrlOpener.h"

#include "engine/base/Log.h"
#include "platform/url/UrlCheck.h"

#include <SDL.h>

#include <string>

namespace app::desktop {

SdlUrlOpener::SdlUrlOpener(Opener opener) : m_opener(std::move(opener)) {}

bool SdlUrlOpener::open(const std::string& url) {
    if (!platform::url::UrlCheck::allowed(url)) {
        engine::Log::error("URL refused: not an allowed address");
        return false;
    }
    // The opener must hold a function, as calling an empty std::function throws.
    if (!m_opener(url)) {
        engine::Log::error("URL not opened: the system's opener refused it");
        return false;
    }
    return true;
}

bool SdlUrlOpener::openWithSdl(const std::string& url) {
    // SDL reports success as 0, which becomes true here.
    if (SDL_OpenURL(url.c_str()) != 0) {
        engine::Log::warning(std::string("SDL_OpenURL: ") + SDL_GetError());
        return false;
    }
    return true;
}

} // namespace app::desktop
