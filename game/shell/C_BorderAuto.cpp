/*
 * Moves its object once, in start, to the view's left or right edge, changing only x. Later camera
 * changes are not followed.
 */
#include "game/shell/C_BorderAuto.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

void C_BorderAuto::start() {
    // Screen x = 0 is the left edge. If it lies at world x -3.2, a right-hand object goes to 3.2.
    const float leftEdge = engine::Camera::main()->screenToWorldPoint({0, 0, 0}).x;
    const engine::Vec3 position = transform().position();
    switch (me_position) {
    case engine::TextAnchor::MiddleLeft:
        transform().setPosition({leftEdge, position.y, position.z});
        break;
    case engine::TextAnchor::MiddleRight:
        // The right edge of a view centred on x = 0.
        transform().setPosition({-leftEdge, position.y, position.z});
        break;
    default:
        break;
    }
}
