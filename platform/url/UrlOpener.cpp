#include "platform/url/UrlOpener.h"

#include "platform/url/HeadlessUrlOpener.h"

namespace platform::url {

UrlOpener& UrlOpener::current() {
    std::unique_ptr<UrlOpener>& opener = installed();
    if (!opener) {
        opener = std::make_unique<HeadlessUrlOpener>();
    }
    return *opener;
}

void UrlOpener::install(std::unique_ptr<UrlOpener> opener) {
    installed() = std::move(opener);
}

std::unique_ptr<UrlOpener>& UrlOpener::installed() {
    static std::unique_ptr<UrlOpener> opener;
    return opener;
}

} // namespace platform::url
