/*
 * Delivers one event in a single call: a hook that returns true ends it there, otherwise the event
 * joins the world's pointer queue.
 */
#include "engine/backends/InputDelivery.h"

#include "engine/backends/FrameHooks.h"
#include "engine/input/Pointer.h"
#include "engine/world/World.h"

namespace engine {

void InputDelivery::deliver(World& world, FrameHooks* hooks, const Letterbox& box,
                            InputEvent event) {
    if (hooks && hooks->filter(event, box)) {
        return;
    }
    // Key events go on with their point untouched.
    if (!event.isKey()) {
        event.point = box.insideScreen(event.point);
    }
    world.pointer().push(event);
}

} // namespace engine
