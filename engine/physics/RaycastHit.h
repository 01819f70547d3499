#pragma once
// What a ray cast hit: the collider, its object, the entry point and the distance to it
// along the ray. Empty (null collider) after a miss.
#include "engine/base/Math.h"

namespace engine {

class BoxCollider;
class GameObject;

struct RaycastHit {
    BoxCollider* collider = nullptr;
    GameObject* object = nullptr;
    Vec3 point;
    float distance = 0;
};

} // namespace engine
