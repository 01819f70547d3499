/*
 * Appends each URL to a list in call order, repeats included, and reports success.
 */
#include "platform/url/HeadlessUrlOpener.h"

namespace platform::url {

bool HeadlessUrlOpener::open(const std::string& url) {
    m_opened.push_back(url);
    return true;
}

HeadlessUrlOpener* HeadlessUrlOpener::current() {
    // UrlOpener::current installs a headless opener when none is set, so asking first gives
    // non-null.
    return dynamic_cast<HeadlessUrlOpener*>(&UrlOpener::current());
}

} // namespace platform::url
