/*
 * Small JavaScript functions do the work in the page, and the static methods wrap them for C++.
 * Text goes in as zero-terminated UTF-8, so it ends at its first zero byte. Text comes back in
 * memory from malloc, which taken() copies and frees, with a null pointer standing for no text.
 */
#include "engine/backends/web/WebPage.h"

#include <emscripten/emscripten.h>

#include <cstdlib>

namespace {

// clang-format off
EM_JS(char*, cr_storage_get, (const char* key), {
    try {
        // Reaching localStorage can itself throw, when the browser denies it or there is no
        // window, so it sits inside the try.
        const text = window.localStorage.getItem(UTF8ToString(key));
        if (text === null) return 0;
        // lengthBytesUTF8 leaves out the closing zero, hence the extra byte. An empty stored text
        // still gets that byte and so differs from a missing key.
        const size = lengthBytesUTF8(text) + 1;
        const out = _malloc(size);
        stringToUTF8(text, out, size);
        return out;
    } catch (e) {
        return 0;
    }
});

// Null means the write went through; otherwise the caller gets the error's name and message and
// must free them.
EM_JS(char*, cr_storage_set, (const char* key, const char* text), {
    let problem;
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
        return 0;
    } catch (e) {
        problem = String(e && e.name ? e.name + ": " + e.message : e);
    }
    const size = lengthBytesUTF8(problem) + 1;
    const out = _malloc(size);
    stringToUTF8(problem, out, size);
    return out;
});

EM_JS(void, cr_storage_remove, (const char* key), {
    try { window.localStorage.removeItem(UTF8ToString(key)); } catch (e) {}
});

EM_JS(void, cr_notice, (const char* text), {
    if (typeof window !== "undefined" && window.crystalroadPage) {
        window.crystalroadPage.notice(UTF8ToString(text));
    }
});

// With noopener, window.open returns null even when the tab opens, so the 1 only says that there
// was a window to ask.
EM_JS(int, cr_open_tab, (const char* url), {
    if (typeof window === "undefined") return 0;
    window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
    return 1;
});

EM_JS(void, cr_goodbye, (), {
    if (typeof window !== "undefined" && window.crystalroadPage) {
        window.crystalroadPage.goodbye();
    }
});

EM_JS(int, cr_hidden, (), {
    return typeof document !== "undefined" && document.visibilityState === "hidden" ? 1 : 0;
});

EM_JS(double, cr_pixel_ratio, (), {
    return typeof window !== "undefined" && window.devicePixelRatio ? window.devicePixelRatio : 1;
});
// clang-format on

std::optional<std::string> taken(char* text) {
    if (!text) {
        return std::nullopt;
    }
    std::string copy(text);
    std::free(text);
    return copy;
}

} // namespace

namespace engine::web {

std::optional<std::string> WebPage::load(const std::string& key) {
    return taken(cr_storage_get(key.c_str()));
}

std::optional<std::string> WebPage::store(const std::string& key, const std::string& text) {
    return taken(cr_storage_set(key.c_str(), text.c_str()));
}

void WebPage::remove(const std::string& key) {
    cr_storage_remove(key.c_str());
}

void WebPage::notice(const std::string& text) {
    cr_notice(text.c_str());
}

bool WebPage::openTab(const std::string& url) {
    return cr_open_tab(url.c_str()) != 0;
}

void WebPage::goodbye() {
    cr_goodbye();
}

bool WebPage::hidden() {
    return cr_hidden() != 0;
}

double WebPage::pixelRatio() {
    return cr_pixel_ratio();
}

} // namespace engine::web
