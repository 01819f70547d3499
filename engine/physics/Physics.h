#pragma once
// Ray casts against the box colliders of the current world.
#include <limits>

namespace engine {

struct Ray;
struct RaycastHit;

class Physics {
public:
    // Nearest enabled box collider of an active object within maxDistance; see ColliderSystem.
    static bool raycast(const Ray& ray, RaycastHit& hit,
                        float maxDistance = std::numeric_limits<float>::infinity());
};

} // namespace engine
