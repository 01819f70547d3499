/*
 * Finds a touchable point by trial: world points on the box are projected to the screen, and each
 * is kept only if a ray cast back through it meets the same collider. The centre is tried first,
 * then a grid, so a partly covered box can still be pressed. Nothing is stored, so an answer holds
 * only for the scene as it stands at the call.
 */
#include "app/frontend/TouchPoint.h"

#include "engine/app/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Ray.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/world/World.h"

namespace app::frontend {
namespace {

// The screens cast their touch rays this far.
constexpr float kTouchDistance = 50.0f;
// Candidate points across the box: the centre first, then a grid over its face.
constexpr int kGrid = 5;

// The far edges are outside: on a screen 480 wide, x may be 0 but not 480.
bool onScreen(engine::World& world, engine::Vec2 point) {
    const engine::Screen& screen = world.screen();
    return point.x >= 0 && point.y >= 0 && point.x < screen.width() && point.y < screen.height();
}

bool hitsFirst(const engine::Camera& camera, const engine::BoxCollider& collider,
               engine::Vec2 point) {
    engine::RaycastHit hit;
    // Hitting something is not enough. When another collider is hit instead, the addresses differ
    // and the point is rejected.
    return engine::Physics::raycast(camera.screenPointToRay(point), hit, kTouchDistance) &&
           hit.collider == &collider;
}

std::optional<engine::Vec2> tryPoint(const engine::Camera& camera,
                                     const engine::BoxCollider& collider, engine::Vec3 world) {
    const engine::Vec3 screen = camera.worldToScreenPoint(world);
    const engine::Vec2 point{screen.x, screen.y};
    if (onScreen(collider.world(), point) && hitsFirst(camera, collider, point)) {
        return point;
    }
    return std::nullopt;
}

} // namespace

std::optional<engine::Vec2> TouchPoint::on(const engine::BoxCollider& collider) {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera || !collider.isActiveAndEnabled()) {
        return std::nullopt;
    }
    const engine::Vec3 centre = collider.worldCenter();
    if (auto point = tryPoint(*camera, collider, centre)) {
        return point;
    }
    const engine::Vec3 size = collider.worldSize();
    for (int i = 0; i < kGrid; ++i) {
        for (int j = 0; j < kGrid; ++j) {
            // Samples sit at cell middles, so none lies on the box's edge: i from 0 to 4 gives
            // -0.4, -0.2, 0, 0.2 and 0.4 of the width. The depth stays that of the centre.
            const float fx = (static_cast<float>(i) + 0.5f) / kGrid - 0.5f;
            const float fy = (static_cast<float>(j) + 0.5f) / kGrid - 0.5f;
            const engine::Vec3 world{centre.x + fx * size.x, centre.y + fy * size.y, centre.z};
            if (auto point = tryPoint(*camera, collider, world)) {
                return point;
            }
        }
    }
    return std::nullopt;
}

std::optional<engine::Vec2> TouchPoint::onObject(const engine::World& world,
                                                 std::string_view name) {
    // A missing object and one without a box collider both give an empty result, the same as a
    // collider that cannot be touched.
    const engine::GameObject* object = world.find(name);
    const auto* collider = object ? object->getComponent<engine::BoxCollider>() : nullptr;
    return collider ? on(*collider) : std::nullopt;
}

} // namespace app::frontend
