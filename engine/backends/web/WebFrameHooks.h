#pragma once
// The frame hooks of a page run: those of every backend, and a look at each press, move
// and release of the page's pointer before the game's input, which may keep it from the
// game.
#include "engine/base/Math.h"
#include "engine/render/FrameHooks.h"

namespace engine::web {

class WebFrameHooks : public FrameHooks {
public:
    enum class PointerEvent { Down, Move, Up };

    // The pointer at a drawable point (device pixels of the canvas, origin top left);
    // true keeps the event from the game's input.
    virtual bool pointer(PointerEvent event, Vec2 drawablePoint) {
        (void)event;
        (void)drawablePoint;
        return false;
    }
};

} // namespace engine::web
