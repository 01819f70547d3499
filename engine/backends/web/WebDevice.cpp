/*
 * Passes each WebDevice call on to the page's window.crystalroadPage object through a small
 * script. The scripts check for that object first and otherwise return 0 or do nothing. Flags
 * cross the border as 0 or 1, and texts as C strings.
 */
#include "engine/backends/web/WebDevice.h"

#include <emscripten/emscripten.h>

namespace {

// clang-format off
EM_JS(double, cr_inset, (int side), {
    if (typeof window === "undefined" || !window.crystalroadPage) return 0;
    return window.crystalroadPage.insets()[side] || 0;
});

EM_JS(int, cr_held, (), {
    return typeof window !== "undefined" && window.crystalroadPage &&
        window.crystalroadPage.held() ? 1 : 0;
});

EM_JS(void, cr_keep_awake, (int on), {
    if (typeof window !== "undefined" && window.crystalroadPage) {
        window.crystalroadPage.keepAwake(on !== 0);
    }
});

EM_JS(void, cr_vibrate, (const char* pattern), {
    if (typeof window !== "undefined" && window.crystalroadPage) {
        // The text "50,100,50" becomes the array [50, 100, 50], and a lone "30" becomes [30].
        window.crystalroadPage.vibrate(UTF8ToString(pattern).split(",").map(Number));
    }
});

EM_JS(void, cr_keep_copy, (const char* key, const char* text), {
    if (typeof window !== "undefined" && window.crystalroadPage) {
        // UTF8ToString makes JavaScript strings of both, so the C pointers need to live only for
        // the call.
        window.crystalroadPage.keepCopy(UTF8ToString(key), UTF8ToString(text));
    }
});
// clang-format on

} // namespace

namespace engine::web {

SafeInsets WebDevice::insets() {
    // The indices follow the field order of SafeInsets: top, right, bottom, left.
    return {cr_inset(0), cr_inset(1), cr_inset(2), cr_inset(3)};
}

bool WebDevice::held() {
    return cr_held() != 0;
}

void WebDevice::keepAwake(bool on) {
    cr_keep_awake(on ? 1 : 0);
}

void WebDevice::vibrate(const std::string& pattern) {
    cr_vibrate(pattern.c_str());
}

void WebDevice::keepCopy(const std::string& key, const std::string& text) {
    cr_keep_copy(key.c_str(), text.c_str());
}

} // namespace engine::web
