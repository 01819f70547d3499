/*
 * Collects key events as the browser sends them and plays them back in the same order once a
 * frame. The static callbacks reach their object through the pointer given at registration and
 * append to m_keys, which deliver() empties.
 */
#include "app/web/WebKeys.h"

#include "app/overlay/GameOverlays.h"
#include "app/web/WebControlKey.h"

#include <emscripten/html5.h>

namespace app::web {

WebKeys::WebKeys(engine::World& world) : m_controls(world) {
    // Capture is on, so the window sees a key before the page's elements do.
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, &WebKeys::onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, &WebKeys::onKey);
    // The window's own blur only: the blur of an element in the page does not bubble.
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, false, &WebKeys::onBlur);
}

WebKeys::~WebKeys() {
    // Null callbacks unregister the handlers, which would otherwise be called with a destroyed
    // object.
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, false, nullptr);
}

void WebKeys::beginFrame() {
    m_controls.beginFrame();
}

void WebKeys::deliver(overlay::GameOverlays& overlays) {
    for (const auto& [key, down] : m_keys) {
        // Asked anew for each key: if one closes the dialog, the next in the queue reaches the
        // controls.
        if (down && overlays.covering()) {
            overlays.key(key);
        } else {
            m_controls.handleKey(key, down);
        }
    }
    m_keys.clear();
}

int WebKeys::onKey(int type, const EmscriptenKeyboardEvent* event, void* self) {
    const std::optional<ControlKey> key = controlKey(event->code);
    if (!key) {
        return 0;
    }
    if (!event->repeat) {
        static_cast<WebKeys*>(self)->m_keys.emplace_back(*key, type == EMSCRIPTEN_EVENT_KEYDOWN);
    }
    return 1; // the page's own use of the key (scrolling, say) is off, its repeats' too
}

int WebKeys::onBlur(int, const EmscriptenFocusEvent*, void* self) {
    auto& keys = static_cast<WebKeys*>(self)->m_keys;
    // Queued behind any press still waiting, so that press ends released.
    keys.emplace_back(ControlKey::Space, false);
    keys.emplace_back(ControlKey::Enter, false);
    return 0;
}

} // namespace app::web
