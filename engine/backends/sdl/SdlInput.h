#pragma once
// Turns SDL events into the game's input: the left mouse button, or else the first
// finger on a touch screen, drives the world's primary pointer (and GUI clicks) at the
// game's screen points through the letterbox; Space and Enter report whether they are
// held and Escape whether it was pressed since the last frame; losing focus or being
// minimised pauses, closing the window quits. A press and release within one frame
// still reach the game: the release waits for the next frame.
#include "engine/render/Letterbox.h"

#include <SDL.h>

#include <cstdint>

namespace engine {
class World;
}

namespace engine::sdl {

class SdlInput {
public:
    explicit SdlInput(World& world) : m_world(world) {}

    // How window points map to the game: the window's size in points, its drawable size
    // in pixels and the game area inside it.
    void setMapping(SDL_Point windowSize, SDL_Point drawableSize, const Letterbox& box);
    // Starts a frame: a release held back from the last frame goes through and the edge
    // of Escape is cleared.
    void beginFrame();
    void handle(const SDL_Event& event);
    // Lets go of the pointer and the held keys at once, for when something else (a
    // dialog, an overlay) takes the input and their releases would never arrive.
    void releaseAll();

    bool spaceHeld() const { return m_spaceHeld; }
    bool enterHeld() const { return m_enterHeld; }
    bool escapePressed() const { return m_escapePressed; }
    bool paused() const { return m_unfocused || m_minimised; }
    bool quitRequested() const { return m_quit; }

    // A window point as a game screen point (pixels, origin bottom left).
    Vec2 toScreen(Vec2 windowPoint) const;

private:
    void handleWindow(const SDL_WindowEvent& event);
    void handleKey(const SDL_KeyboardEvent& event);
    void handleFinger(const SDL_TouchFingerEvent& event);
    void press(Vec2 windowPoint, bool wentDown);
    void release(Vec2 windowPoint);

    World& m_world;
    Vec2 m_pointsToPixels{1, 1};
    Vec2 m_windowSize{1, 1};
    Letterbox m_box;
    bool m_mouseHeld = false;
    bool m_pressedThisFrame = false;
    bool m_releasePending = false;
    Vec2 m_releaseAt{}; // screen point
    bool m_fingerDown = false;
    SDL_FingerID m_finger = 0;
    bool m_spaceHeld = false, m_enterHeld = false, m_escapePressed = false;
    bool m_unfocused = false, m_minimised = false;
    bool m_quit = false;
};

} // namespace engine::sdl
