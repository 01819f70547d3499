/*
 * Mouse and touch events become the world's raw pointer state and clicks for its GUI. The static
 * callbacks get the object back from their user data and call press() or release(), which offer
 * the event to the hooks first and then map the point from CSS pixels through drawable pixels and
 * the letterbox to the game's screen. A release in the same frame as its press is held back, so
 * that a step still sees the pointer down. This needs beginFrame() before each step and
 * afterStep() after it.
 */
#include "engine/backends/web/WebInput.h"

#include "engine/app/Gui.h"
#include "engine/input/Pointer.h"
#include "engine/world/World.h"

#include <emscripten/html5.h>

namespace engine::web {

WebInput::WebInput(World& world, const std::string& canvas) : m_world(world), m_canvas(canvas) {
    const char* target = m_canvas.c_str();
    emscripten_set_touchstart_callback(target, this, true, &WebInput::onTouch);
    emscripten_set_touchmove_callback(target, this, true, &WebInput::onTouch);
    emscripten_set_touchend_callback(target, this, true, &WebInput::onTouch);
    emscripten_set_touchcancel_callback(target, this, true, &WebInput::onTouch);
    emscripten_set_mousedown_callback(target, this, true, &WebInput::onMouse);
    emscripten_set_mousemove_callback(target, this, true, &WebInput::onMouse);
    // On the window rather than the canvas, so that a drag ending outside the canvas still lets
    // the button go.
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, &WebInput::onMouse);
}

WebInput::~WebInput() {
    // The callbacks carry a bare pointer to this object, so they are taken off with null callbacks
    // before it goes.
    const char* target = m_canvas.c_str();
    emscripten_set_touchstart_callback(target, nullptr, true, nullptr);
    emscripten_set_touchmove_callback(target, nullptr, true, nullptr);
    emscripten_set_touchend_callback(target, nullptr, true, nullptr);
    emscripten_set_touchcancel_callback(target, nullptr, true, nullptr);
    emscripten_set_mousedown_callback(target, nullptr, true, nullptr);
    emscripten_set_mousemove_callback(target, nullptr, true, nullptr);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
}

void WebInput::setMapping(double pixelRatio, const Letterbox& box) {
    // A zero, negative or NaN ratio counts as 1.
    m_pixelRatio = pixelRatio > 0 ? pixelRatio : 1;
    m_box = box;
}

void WebInput::beginFrame() {
    // A tap that goes down and up between two frames leaves both flags set: this beginFrame()
    // skips it, the step sees the press, afterStep() clears the flag and the next beginFrame()
    // sends the release.
    if (m_releasePending && !m_pressedThisFrame) {
        m_world.pointer().setRaw(false, m_releaseAt);
        m_releasePending = false;
    }
}

void WebInput::afterStep() {
    m_pressedThisFrame = false;
}

void WebInput::releaseAll() {
    // With these flags down, a later touchend or mouseup of the same press finds nothing held and
    // is ignored. A delayed release is dropped too, since the pointer goes up right here.
    m_mouseHeld = false;
    m_fingerDown = false;
    m_releasePending = false;
    m_world.pointer().setRaw(false, m_world.pointer().position());
}

Vec2 WebInput::toDrawable(Vec2 cssPoint) const {
    const auto ratio = static_cast<float>(m_pixelRatio);
    return {cssPoint.x * ratio, cssPoint.y * ratio};
}

// Whether the hooks keep the event from the game.
bool WebInput::hooked(WebFrameHooks::PointerEvent event, Vec2 cssPoint) const {
    return m_hooks && m_hooks->pointer(event, toDrawable(cssPoint));
}

// Only the first finger on the canvas counts, until it is lifted.
int WebInput::onTouch(int type, const EmscriptenTouchEvent* event, void* self) {
    auto& input = *static_cast<WebInput*>(self);
    input.m_touched = true;
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event->touches[i];
        if (!touch.isChanged) {
            continue;
        }
        const Vec2 at{static_cast<float>(touch.targetX), static_cast<float>(touch.targetY)};
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART && !input.m_fingerDown) {
            // When the hooks keep the press this stays false, so the finger's moves and lift are
            // ignored and the next finger to land can become the pointer.
            input.m_fingerDown = input.press(at, true);
            input.m_finger = touch.identifier;
        } else if (input.m_fingerDown && touch.identifier == input.m_finger) {
            if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
                input.press(at, false);
            } else if (type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL) {
                input.m_fingerDown = false;
                input.release(at);
            }
        }
    }
    return 1; // no scrolling, zooming or mouse copies of the touch
}

int WebInput::onMouse(int type, const EmscriptenMouseEvent* event, void* self) {
    auto& input = *static_cast<WebInput*>(self);
    // A move has no changed button to report, so only presses and releases are filtered to the
    // left one.
    if (event->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) {
        return 0;
    }
    const Vec2 at{static_cast<float>(event->targetX), static_cast<float>(event->targetY)};
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
        input.m_touched = true;
        input.m_mouseHeld = input.press(at, true);
    } else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE && input.m_mouseHeld) {
        input.press(at, false);
    } else if (type == EMSCRIPTEN_EVENT_MOUSEUP && input.m_mouseHeld) {
        input.m_mouseHeld = false;
        input.release(at);
    }
    return type != EMSCRIPTEN_EVENT_MOUSEMOVE ? 1 : 0;
}

// False when the hooks kept it from the game.
bool WebInput::press(Vec2 cssPoint, bool wentDown) {
    using Event = WebFrameHooks::PointerEvent;
    if (hooked(wentDown ? Event::Down : Event::Move, cssPoint)) {
        return false;
    }
    const Vec2 screen = m_box.insideScreen(m_box.toScreen(toDrawable(cssPoint)));
    m_world.pointer().setRaw(true, screen);
    if (wentDown) {
        m_pressedThisFrame = true;
        // A second press within the frame cancels the first one's waiting release, which would
        // otherwise lift the pointer during the new press.
        m_releasePending = false;
        m_world.gui().clickAt(m_box.toArea(screen));
    }
    return true;
}

void WebInput::release(Vec2 cssPoint) {
    if (hooked(WebFrameHooks::PointerEvent::Up, cssPoint)) {
        return;
    }
    const Vec2 screen = m_box.insideScreen(m_box.toScreen(toDrawable(cssPoint)));
    if (m_pressedThisFrame) {
        m_releasePending = true;
        m_releaseAt = screen;
    } else {
        m_world.pointer().setRaw(false, screen);
    }
}

} // namespace engine::web
