/*
 * Builds SDL events by hand and queues them for the window tests. Each builder zeroes the whole
 * event, sets its type and window id, and fills the fields for that kind of input; what it does
 * not set stays zero. The events reach a window only once pushEvent has queued them and the event
 * loop runs.
 */
#include "tests/window/SdlEvents.h"

#include <gtest/gtest.h>

namespace window_tests {

SDL_Event mouseButtonEvent(Uint32 windowId, Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.windowID = windowId;
    event.button.button = SDL_BUTTON_LEFT;
    // A type other than SDL_MOUSEBUTTONDOWN counts as a release.
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event mouseMotionEvent(Uint32 windowId, int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = windowId;
    event.motion.state = SDL_BUTTON_LMASK;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

SDL_Event fingerEvent(Uint32 windowId, Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event event{};
    event.type = type;
    // One fixed touch device, so fingers differ by their finger id alone.
    event.tfinger.touchId = 1;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    event.tfinger.windowID = windowId;
    return event;
}

SDL_Event keyEvent(Uint32 windowId, Uint32 type, SDL_Keycode code) {
    SDL_Event event{};
    event.type = type;
    event.key.windowID = windowId;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    // The scancode, modifiers and repeat count stay zero; a test that needs a repeat sets it
    // afterwards.
    event.key.keysym.sym = code;
    return event;
}

SDL_Event windowEvent(Uint32 windowId, Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = windowId;
    event.window.event = what;
    return event;
}

void pushEvent(SDL_Event event) {
    // The assertion returns from this function only, so the calling test runs on after a failure.
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

} // namespace window_tests
