#pragma once
// SDL events as the window tests push them: left mouse button, pointer motion, touch,
// keys and window changes, each addressed to one window.
#include <SDL.h>

namespace window_tests {

// A left button press or release (type SDL_MOUSEBUTTONDOWN or SDL_MOUSEBUTTONUP).
SDL_Event mouseButtonEvent(Uint32 windowId, Uint32 type, int x, int y);
// A move with the left button held.
SDL_Event mouseMotionEvent(Uint32 windowId, int x, int y);
// A touch at a point given as parts of the window's width and height.
SDL_Event fingerEvent(Uint32 windowId, Uint32 type, SDL_FingerID id, float x, float y);
// A key press or release (type SDL_KEYDOWN or SDL_KEYUP).
SDL_Event keyEvent(Uint32 windowId, Uint32 type, SDL_Keycode code);
SDL_Event windowEvent(Uint32 windowId, Uint8 what);
// Queues the event; a full queue fails the test.
void pushEvent(SDL_Event event);

} // namespace window_tests
