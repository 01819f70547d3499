#pragma once
// Where to put a finger to touch a collider: a screen point on the screen whose touch
// ray (main camera, as the screens cast it) hits that collider before any other. Used
// by the keyboard controls, the autopilot and the end-to-end tests, which press only
// through the pointer.
#include "engine/base/Math.h"

#include <optional>
#include <string_view>

namespace engine {
class BoxCollider;
class World;
} // namespace engine

namespace app::frontend {

class TouchPoint {
public:
    // Empty when the collider is off screen, covered, inactive or disabled.
    static std::optional<engine::Vec2> on(const engine::BoxCollider& collider);
    // The box collider of the active object with that name.
    static std::optional<engine::Vec2> onObject(const engine::World& world, std::string_view name);
};

} // namespace app::frontend
