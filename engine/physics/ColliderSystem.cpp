/*
 * Keeps raw, non-owning pointers to box colliders and casts a ray by testing each in turn. A
 * collider must be removed before it is destroyed, or the next cast follows a dangling pointer.
 */
#include "engine/physics/ColliderSystem.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Ray.h"
#include "engine/physics/RaycastHit.h"

#include <algorithm>

namespace engine {

void ColliderSystem::add(BoxCollider& collider) {
    m_colliders.push_back(&collider);
}
void ColliderSystem::remove(BoxCollider& collider) {
    std::erase(m_colliders, &collider);
}

bool ColliderSystem::raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    hit = RaycastHit{};
    const float length = ray.direction.length();
    // Negated so that a NaN length counts as a miss too.
    if (!(length > 0.0f)) {
        return false;
    }
    // A direction of (0, 0, 5) is scaled by 0.2, so distances do not depend on its length.
    const Ray unit{ray.origin, ray.direction * (1.0f / length)};
    for (BoxCollider* collider : m_colliders) {
        float distance = 0;
        // The hit.collider check lets the first candidate in while hit.distance is still 0; >=
        // keeps the earlier one on a tie.
        if (!collider->isActiveAndEnabled() || !collider->intersect(unit, distance) ||
            distance > maxDistance || (hit.collider && distance >= hit.distance)) {
            continue;
        }
        hit.collider = collider;
        hit.distance = distance;
    }
    if (!hit.collider) {
        return false;
    }
    hit.object = &hit.collider->gameObject();
    hit.point = unit.origin + unit.direction * hit.distance;
    return true;
}

} // namespace engine
