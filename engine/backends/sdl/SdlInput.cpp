#include "engine/backends/sdl/SdlInput.h"

#include "engine/backends/InputDelivery.h"
#include "engine/input/Pointer.h"
#include "engine/world/World.h"

#include <algorithm>

namespace engine::sdl {
namespace {

// The game's control key an SDL key stands for, if any (keypad Enter is Enter).
std::optional<ControlKey> controlKey(SDL_Keycode key) {
    switch (key) {
    case SDLK_SPACE:
        return ControlKey::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return ControlKey::Enter;
    case SDLK_ESCAPE:
        return ControlKey::Escape;
    case SDLK_p:
        return ControlKey::Pause;
    default:
        return std::nullopt;
    }
}

} // namespace

void SdlInput::setMapping(SDL_Point windowSize, SDL_Point drawableSize, const Letterbox& box) {
    m_windowSize = {static_cast<float>(std::max(windowSize.x, 1)),
                    static_cast<float>(std::max(windowSize.y, 1))};
    m_pointsToPixels = {static_cast<float>(drawableSize.x) / m_windowSize.x,
                        static_cast<float>(drawableSize.y) / m_windowSize.y};
    m_box = box;
}

void SdlInput::letGo() {
    m_finger.reset();
    m_world.pointer().letGo();
}

Vec2 SdlInput::toScreen(Vec2 windowPoint) const {
    return m_box.toScreen({windowPoint.x * m_pointsToPixels.x, windowPoint.y * m_pointsToPixels.y});
}

void SdlInput::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        m_quit = true;
        break;
    case SDL_WINDOWEVENT:
        handleWindow(event.window);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        handleKey(event.key);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
        handleMouse(event);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
        handleFinger(event.tfinger);
        break;
    default:
        break;
    }
}

void SdlInput::handleWindow(const SDL_WindowEvent& event) {
    switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
        m_unfocused = true;
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        m_unfocused = false;
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        m_minimised = true;
        break;
    case SDL_WINDOWEVENT_RESTORED:
        m_minimised = false;
        break;
    case SDL_WINDOWEVENT_CLOSE:
        m_quit = true;
        break;
    default:
        break;
    }
}

void SdlInput::handleKey(const SDL_KeyboardEvent& event) {
    const std::optional<ControlKey> key = controlKey(event.keysym.sym);
    if (!key || event.repeat != 0) {
        return;
    }
    deliver(event.state == SDL_PRESSED ? InputEvent::keyDown(*key) : InputEvent::keyUp(*key));
}

// The left button; touches arrive as fingers too, and their mouse copies are left out.
void SdlInput::handleMouse(const SDL_Event& event) {
    if (event.type == SDL_MOUSEMOTION) {
        if (event.motion.which != SDL_TOUCH_MOUSEID && (event.motion.state & SDL_BUTTON_LMASK)) {
            deliver(InputEvent::move(toScreen(
                {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)})));
        }
        return;
    }
    if (event.button.button != SDL_BUTTON_LEFT || event.button.which == SDL_TOUCH_MOUSEID) {
        return;
    }
    const Vec2 at =
        toScreen({static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
    deliver(event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::press(at) : InputEvent::release(at));
}

// Only the first finger on the screen counts, until it is lifted.
void SdlInput::handleFinger(const SDL_TouchFingerEvent& event) {
    if (event.type == SDL_FINGERDOWN && !m_finger) {
        m_finger = event.fingerId;
    } else if (!m_finger || event.fingerId != *m_finger) {
        return;
    }
    const Vec2 at = toScreen({event.x * m_windowSize.x, event.y * m_windowSize.y});
    switch (event.type) {
    case SDL_FINGERDOWN:
        deliver(InputEvent::press(at));
        break;
    case SDL_FINGERMOTION:
        deliver(InputEvent::move(at));
        break;
    default:
        m_finger.reset();
        deliver(InputEvent::release(at));
        break;
    }
}

void SdlInput::deliver(const InputEvent& event) {
    InputDelivery::deliver(m_world, m_hooks, m_box, event);
}

} // namespace engine::sdl
