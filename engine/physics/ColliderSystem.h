#pragma once
// The 3D box colliders of the world and the ray cast against them.
#include <vector>

namespace engine {

class BoxCollider;
struct Ray;
struct RaycastHit;

class ColliderSystem {
public:
    void add(BoxCollider& collider);
    void remove(BoxCollider& collider);
    // Nearest enabled collider of an active object that the ray enters within maxDistance
    // (the first created wins a tie). A miss leaves `hit` empty.
    bool raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const;

private:
    std::vector<BoxCollider*> m_colliders;
};

} // namespace engine
