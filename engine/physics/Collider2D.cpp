#include "engine/physics/Collider2D.h"

#include "engine/physics/TriggerSystem.h"
#include "engine/world/World.h"

namespace engine {

Collider2D::Collider2D() : m_triggerId(world().triggers().add(*this)) {}

Collider2D::~Collider2D() {
    world().triggers().remove(*this);
}

void Collider2D::activityChanged() {
    world().triggers().activityChanged(*this);
}

} // namespace engine
