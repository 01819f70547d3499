#include "engine/physics/TriggerSystem.h"

#include <algorithm>

namespace engine {

void TriggerSystem::add(Collider2D& collider) { m_colliders.push_back(&collider); }
void TriggerSystem::remove(Collider2D& collider) { std::erase(m_colliders, &collider); }
void TriggerSystem::dispatchContacts() {}

} // namespace engine
