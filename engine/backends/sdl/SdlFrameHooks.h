#pragma once
// What a window run adds around the game's own frame: a start-of-frame call before the
// events, a look at each event before the game's input (which may keep it from the game),
// and drawing over the game once the world is drawn. Every call has a do-nothing default.
#include <SDL.h>

namespace engine::sdl {

class Letterbox;
class SdlRenderer;

class SdlFrameHooks {
public:
    virtual ~SdlFrameHooks() = default;

    // A frame starts; its events come next.
    virtual void beginFrame() {}
    // True keeps the event from the game's input.
    virtual bool filterEvent(const SDL_Event& event) {
        (void)event;
        return false;
    }
    // Drawn over the game, inside the game area (pixels, origin top left).
    virtual void drawOverlay(SdlRenderer& renderer, const Letterbox& box) {
        (void)renderer;
        (void)box;
    }
};

} // namespace engine::sdl
