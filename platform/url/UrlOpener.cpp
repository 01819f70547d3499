/*
 * Owns the process's opener and creates the headless one on first use if none was installed.
 */
#include "platform/url/UrlOpener.h"

#include "platform/url/HeadlessUrlOpener.h"

namespace platform::url {

UrlOpener& UrlOpener::current() {
    std::unique_ptr<UrlOpener>& opener = s_installed;
    if (!opener) {
        opener = std::make_unique<HeadlessUrlOpener>();
    }
    return *opener;
}

void UrlOpener::install(std::unique_ptr<UrlOpener> opener) {
    // The previous opener is destroyed here, so references from current() must not be kept.
    s_installed = std::move(opener);
}

} // namespace platform::url
