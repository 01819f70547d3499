#pragma once
// What a window or page run adds around the game's own frame, whichever backend runs it:
// a start-of-frame call before the input, a look at each input event before it joins the
// game's queue, the drawable area's layout (where banners take a strip), and drawing over
// the game once the world is drawn. Every call has a do-nothing default.
#include "engine/input/InputEvent.h"
#include "engine/render/Letterbox.h"

namespace engine {

class OverlayCanvas;

class FrameHooks {
public:
    virtual ~FrameHooks() = default;

    // A frame starts; its input comes next.
    virtual void beginFrame() {}
    // An input event of the player's, come through that layout (the pointer's at game
    // screen points); true keeps it from the game.
    virtual bool filter(const InputEvent& event, const Letterbox& box) {
        (void)event;
        (void)box;
        return false;
    }
    // How a drawable area of that size is laid out for a game area of that shape; the
    // default has no banner strips.
    virtual Letterbox layout(PixelSize shape, int drawableWidth, int drawableHeight) {
        return {shape, drawableWidth, drawableHeight};
    }
    // Drawn over the game, inside the game area (pixels, origin top left).
    virtual void drawOverlay(OverlayCanvas& canvas, const Letterbox& box) {
        (void)canvas;
        (void)box;
    }
    // Drawn last, over the whole drawable area (pixels, origin top left): what lives
    // outside the game area, such as the banners in their strips.
    virtual void drawOnWindow(OverlayCanvas& canvas, const Letterbox& box) {
        (void)canvas;
        (void)box;
    }
};

} // namespace engine
