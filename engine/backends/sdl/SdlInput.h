#pragma once
// Decodes SDL's events for the game, the one place that reads them: the left mouse button,
// or else the first finger on a touch screen (until it lifts), as presses, moves and
// releases at the game's screen points through the letterbox, and Space, Enter (the
// keypad's too) and Escape as control keys, their auto-repeats left out. Each event goes
// to the frame hooks, which may keep it, and then to the world's pointer queue, where the
// engine's one rule orders them. Losing focus or being minimised pauses, closing the
// window quits.
#include "engine/input/InputEvent.h"
#include "engine/render/Letterbox.h"

#include <SDL.h>

#include <optional>

namespace engine {
class FrameHooks;
class World;
} // namespace engine

namespace engine::sdl {

class SdlInput {
public:
    explicit SdlInput(World& world) : m_world(world) {}

    // How window points map to the game: the window's size in points, its drawable size
    // in pixels and the game area inside it.
    void setMapping(SDL_Point windowSize, SDL_Point drawableSize, const Letterbox& box);
    // Null removes them.
    void setHooks(FrameHooks* hooks) { m_hooks = hooks; }
    void handle(const SDL_Event& event);
    // Lets go of the pointer, and of the finger that drives it, at once: for when something
    // else (a dialog, an overlay) takes the input and the releases would never arrive.
    void letGo();

    bool paused() const { return m_unfocused || m_minimised; }
    bool quitRequested() const { return m_quit; }

private:
    // A window point as a game screen point (pixels, origin bottom left).
    Vec2 toScreen(Vec2 windowPoint) const;
    void handleWindow(const SDL_WindowEvent& event);
    void handleKey(const SDL_KeyboardEvent& event);
    void handleMouse(const SDL_Event& event);
    void handleFinger(const SDL_TouchFingerEvent& event);
    void deliver(const InputEvent& event);

    World& m_world;
    Vec2 m_pointsToPixels{1, 1};
    Vec2 m_windowSize{1, 1};
    Letterbox m_box;
    FrameHooks* m_hooks = nullptr;
    std::optional<SDL_FingerID> m_finger; // the finger that is the pointer
    bool m_unfocused = false, m_minimised = false;
    bool m_quit = false;
};

} // namespace engine::sdl
