#include "engine/backends/web/WebInput.h"

#include "engine/backends/InputDelivery.h"
#include "engine/input/Pointer.h"
#include "engine/world/World.h"

#include <emscripten/html5.h>

#include <string_view>

namespace engine::web {
namespace {

// The game's control key a page's key stands for, if any, by the key's place on the
// keyboard (KeyboardEvent.code; the keypad's Enter is Enter).
std::optional<ControlKey> controlKey(std::string_view code) {
    if (code == "Space") {
        return ControlKey::Space;
    }
    if (code == "Enter" || code == "NumpadEnter") {
        return ControlKey::Enter;
    }
    if (code == "Escape") {
        return ControlKey::Escape;
    }
    if (code == "KeyP") {
        return ControlKey::Pause;
    }
    return std::nullopt;
}

} // namespace

WebInput::WebInput(World& world, const std::string& canvas) : m_world(world), m_canvas(canvas) {
    listen(true);
}

WebInput::~WebInput() {
    listen(false);
}

void WebInput::listen(bool on) {
    const char* target = m_canvas.c_str();
    const char* window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
    void* self = on ? this : nullptr;
    const auto touch = on ? &WebInput::onTouch : nullptr;
    const auto mouse = on ? &WebInput::onMouse : nullptr;
    const auto key = on ? &WebInput::onKey : nullptr;
    emscripten_set_touchstart_callback(target, self, true, touch);
    emscripten_set_touchmove_callback(target, self, true, touch);
    emscripten_set_touchend_callback(target, self, true, touch);
    emscripten_set_touchcancel_callback(target, self, true, touch);
    emscripten_set_mousedown_callback(target, self, true, mouse);
    emscripten_set_mousemove_callback(target, self, true, mouse);
    emscripten_set_mouseup_callback(window, self, true, mouse);
    emscripten_set_keydown_callback(window, self, true, key);
    emscripten_set_keyup_callback(window, self, true, key);
    // The window's own blur only: the blur of an element in the page does not bubble.
    emscripten_set_blur_callback(window, self, false, on ? &WebInput::onBlur : nullptr);
}

void WebInput::setMapping(double pixelRatio, const Letterbox& box) {
    m_pixelRatio = pixelRatio > 0 ? pixelRatio : 1;
    m_box = box;
}

void WebInput::letGo() {
    m_finger.reset();
    m_world.pointer().letGo();
}

Vec2 WebInput::toScreen(Vec2 cssPoint) const {
    const auto ratio = static_cast<float>(m_pixelRatio);
    return m_box.toScreen({cssPoint.x * ratio, cssPoint.y * ratio});
}

int WebInput::onTouch(int type, const EmscriptenTouchEvent* event, void* self) {
    auto& input = *static_cast<WebInput*>(self);
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& point = event->touches[i];
        if (point.isChanged) {
            input.touch(type, point.identifier,
                        {static_cast<float>(point.targetX), static_cast<float>(point.targetY)});
        }
    }
    return 1; // no scrolling, zooming or mouse copies of the touch
}

// Only the first finger on the canvas counts, until it is lifted.
void WebInput::touch(int type, long finger, Vec2 cssPoint) {
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART && !m_finger) {
        m_finger = finger;
        deliver(InputEvent::press(toScreen(cssPoint)));
    } else if (m_finger && finger == *m_finger) {
        if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
            deliver(InputEvent::move(toScreen(cssPoint)));
        } else if (type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL) {
            m_finger.reset();
            deliver(InputEvent::release(toScreen(cssPoint)));
        }
    }
}

// The left button; a move counts while it is held.
int WebInput::onMouse(int type, const EmscriptenMouseEvent* event, void* self) {
    auto& input = *static_cast<WebInput*>(self);
    const Vec2 at =
        input.toScreen({static_cast<float>(event->targetX), static_cast<float>(event->targetY)});
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        if (event->buttons & 1) {
            input.deliver(InputEvent::move(at));
        }
        return 0;
    }
    if (event->button != 0) {
        return 0;
    }
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
        input.deliver(InputEvent::press(at));
    } else if (type == EMSCRIPTEN_EVENT_MOUSEUP) {
        input.deliver(InputEvent::release(at));
    }
    return 1;
}

int WebInput::onKey(int type, const EmscriptenKeyboardEvent* event, void* self) {
    const std::optional<ControlKey> key = controlKey(event->code);
    if (!key) {
        return 0;
    }
    if (!event->repeat) {
        static_cast<WebInput*>(self)->deliver(
            type == EMSCRIPTEN_EVENT_KEYDOWN ? InputEvent::keyDown(*key) : InputEvent::keyUp(*key));
    }
    return 1; // the page's own use of the key (scrolling, say) is off, its repeats' too
}

int WebInput::onBlur(int, const EmscriptenFocusEvent*, void* self) {
    auto& input = *static_cast<WebInput*>(self);
    input.deliver(InputEvent::keyUp(ControlKey::Space));
    input.deliver(InputEvent::keyUp(ControlKey::Enter));
    return 0;
}

void WebInput::deliver(const InputEvent& event) {
    InputDelivery::deliver(m_world, m_hooks, m_box, event);
}

} // namespace engine::web
