#pragma once
// The frame hooks of a window run: those of every backend, and a look at each SDL event
// before the game's input, which may keep it from the game.
#include "engine/render/FrameHooks.h"

#include <SDL.h>

namespace engine::sdl {

class SdlFrameHooks : public FrameHooks {
public:
    // True keeps the event from the game's input.
    virtual bool filterEvent(const SDL_Event& event) {
        (void)event;
        return false;
    }
};

} // namespace engine::sdl
