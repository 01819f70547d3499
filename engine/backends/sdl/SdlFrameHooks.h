#pragma once
// What a window run adds around the game's own frame: a start-of-frame call before the
// events, a look at each event before the game's input (which may keep it from the game),
// the window's layout (where banners take a strip), and drawing over the game once the
// world is drawn. Every call has a do-nothing default.
#include "engine/render/Letterbox.h"

#include <SDL.h>

namespace engine::sdl {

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
    // How a drawable area of that size is laid out for a game area of that shape; the
    // default has no banner strips.
    virtual Letterbox layout(PixelSize shape, int drawableWidth, int drawableHeight) {
        return {shape, drawableWidth, drawableHeight};
    }
    // Drawn over the game, inside the game area (pixels, origin top left).
    virtual void drawOverlay(SdlRenderer& renderer, const Letterbox& box) {
        (void)renderer;
        (void)box;
    }
    // Drawn last, over the whole drawable area (pixels, origin top left): what lives
    // outside the game area, such as the banners in their strips.
    virtual void drawOnWindow(SdlRenderer& renderer, const Letterbox& box) {
        (void)renderer;
        (void)box;
    }
};

} // namespace engine::sdl
