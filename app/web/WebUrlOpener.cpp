/*
 * Hands a URL to the page only once UrlCheck has accepted it.
 */
#include "app/web/WebUrlOpener.h"

#include "engine/backends/web/WebPage.h"
#include "engine/base/Log.h"
#include "platform/url/UrlCheck.h"

namespace app::web {

bool WebUrlOpener::open(const std::string& url) {
    if (!platform::url::UrlCheck::allowed(url)) {
        engine::Log::warning("refused to open \"" + url + "\": not a web or store address");
        return false;
    }
    // A false result from here is passed on unlogged, unlike a refusal above.
    return engine::web::WebPage::openTab(url);
}

} // namespace app::web
