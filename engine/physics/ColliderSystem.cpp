#include "engine/physics/ColliderSystem.h"

#include <algorithm>

namespace engine {

void ColliderSystem::add(BoxCollider& collider) { m_colliders.push_back(&collider); }
void ColliderSystem::remove(BoxCollider& collider) { std::erase(m_colliders, &collider); }
bool ColliderSystem::raycast(const Ray&, float, RaycastHit&) const { return false; }

} // namespace engine
