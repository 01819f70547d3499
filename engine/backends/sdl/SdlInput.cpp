/*
 * Turns SDL events into pointer state, GUI clicks, key flags and pause or quit flags. Mouse and
 * finger events both end in press() or release(), which map the point through the letterbox and
 * set the world's raw pointer. A release that follows a press within one frame is held back until
 * beginFrame(), which therefore has to run before the next frame's events are handled.
 */
#include "engine/backends/sdl/SdlInput.h"

#include "engine/app/Gui.h"
#include "engine/input/Pointer.h"
#include "engine/world/World.h"

#include <algorithm>

namespace engine::sdl {

void SdlInput::setMapping(SDL_Point windowSize, SDL_Point drawableSize, const Letterbox& box) {
    // At least 1, because these sizes are divisors below. A window 800 points wide with 1600
    // drawable pixels gives a ratio of 2, so point 100 becomes pixel 200.
    m_windowSize = {static_cast<float>(std::max(windowSize.x, 1)),
                    static_cast<float>(std::max(windowSize.y, 1))};
    m_pointsToPixels = {static_cast<float>(drawableSize.x) / m_windowSize.x,
                        static_cast<float>(drawableSize.y) / m_windowSize.y};
    m_box = box;
}

void SdlInput::beginFrame() {
    // The held-back release goes out before the press flag is reset, at the point where the button
    // or finger was lifted.
    if (m_releasePending) {
        m_world.pointer().setRaw(false, m_releaseAt);
        m_releasePending = false;
    }
    m_pressedThisFrame = false;
    m_escapePressed = false;
}

// Forgetting the held button and finger also makes later moves count for nothing until a new
// press; the pointer lets go where it stands.
void SdlInput::releaseAll() {
    m_mouseHeld = false;
    m_fingerDown = false;
    m_releasePending = false;
    m_spaceHeld = false;
    m_enterHeld = false;
    m_world.pointer().setRaw(false, m_world.pointer().position());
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
        // Touches arrive as fingers too; their mouse copies are skipped.
        if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            const Vec2 at{static_cast<float>(event.button.x), static_cast<float>(event.button.y)};
            m_mouseHeld = down;
            if (down) {
                press(at, true);
            } else {
                release(at);
            }
        }
        break;
    case SDL_MOUSEMOTION:
        if (m_mouseHeld && event.motion.which != SDL_TOUCH_MOUSEID) {
            press({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)}, false);
        }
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
        // Focus and minimising have separate flags, so regaining one does not cancel the other.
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
    const bool down = event.state == SDL_PRESSED;
    switch (event.keysym.sym) {
    case SDLK_SPACE:
        m_spaceHeld = down;
        break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        m_enterHeld = down;
        break;
    case SDLK_ESCAPE:
        // Stays set until beginFrame(), even if the key is lifted in the same frame; auto-repeats
        // do not count.
        m_escapePressed = m_escapePressed || (down && event.repeat == 0);
        break;
    default:
        break;
    }
}

// Only the first finger on the screen counts, until it is lifted.
void SdlInput::handleFinger(const SDL_TouchFingerEvent& event) {
    if (event.type == SDL_FINGERDOWN && !m_fingerDown) {
        m_fingerDown = true;
        m_finger = event.fingerId;
    } else if (!m_fingerDown || event.fingerId != m_finger) {
        return;
    }
    // SDL gives finger positions as fractions of the window: 0.5 in a window 800 points wide is
    // point 400, the unit mouse events use.
    const Vec2 at{event.x * m_windowSize.x, event.y * m_windowSize.y};
    m_fingerDown = event.type != SDL_FINGERUP;
    if (m_fingerDown) {
        press(at, event.type == SDL_FINGERDOWN);
    } else {
        release(at);
    }
}

void SdlInput::press(Vec2 windowPoint, bool wentDown) {
    const Vec2 screen = m_box.insideScreen(toScreen(windowPoint));
    m_world.pointer().setRaw(true, screen);
    if (wentDown) {
        m_pressedThisFrame = true;
        // In a down, up, down within one frame, the waiting release is dropped so that it cannot
        // end the newer press.
        m_releasePending = false;
        m_world.gui().clickAt(m_box.toArea(screen));
    }
}

void SdlInput::release(Vec2 windowPoint) {
    const Vec2 screen = m_box.insideScreen(toScreen(windowPoint));
    // Letting go at once would overwrite the press before the frame could see it, so a quick tap
    // stays down until the next beginFrame().
    if (m_pressedThisFrame) {
        m_releasePending = true;
        m_releaseAt = screen;
    } else {
        m_world.pointer().setRaw(false, screen);
    }
}

} // namespace engine::sdl
