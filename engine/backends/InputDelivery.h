#pragma once
// How every backend hands on an event it decoded: the frame hooks see it first, at its
// own screen point (which may lie outside the game area, over a banner's strip or a bar),
// and may keep it; the world's pointer queue then gets it with its point held to the
// screen's edges, since the game never sees a point outside its screen (a drag out of the
// game area reaches it at the area's edge).
#include "engine/input/InputEvent.h"

namespace engine {

class FrameHooks;
class Letterbox;
class World;

class InputDelivery {
public:
    static void deliver(World& world, FrameHooks* hooks, const Letterbox& box, InputEvent event);
};

} // namespace engine
