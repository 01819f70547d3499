#include "engine/physics/Physics.h"

#include "engine/physics/ColliderSystem.h"
#include "engine/world/World.h"

namespace engine {

bool Physics::raycast(const Ray& ray, RaycastHit& hit, float maxDistance) {
    return World::current().colliders().raycast(ray, maxDistance, hit);
}

} // namespace engine
