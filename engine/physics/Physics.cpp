/*
 * Forwards the ray cast to the ColliderSystem of whichever scene is current at the call.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Scene.h"
#include "engine/physics/ColliderSystem.h"

namespace engine {

bool Physics::raycast(const Ray& ray, RaycastHit& hit, float maxDistance) {
    return Scene::current().system<ColliderSystem>().raycast(ray, maxDistance, hit);
}

} // namespace engine
