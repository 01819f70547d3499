/*
 * Ties a 2D collider's lifetime and activity changes to its scene's TriggerSystem, which supplies
 * the serial the collider keeps.
 */
#include "engine/physics/Collider2D.h"

#include "engine/core/Scene.h"
#include "engine/physics/TriggerSystem.h"

namespace engine {

Collider2D::Collider2D() : m_triggerId(scene().system<TriggerSystem>().add(*this)) {}

Collider2D::~Collider2D() {
    scene().system<TriggerSystem>().remove(*this);
}

void Collider2D::activityChanged() {
    scene().system<TriggerSystem>().activityChanged(*this);
}

} // namespace engine
