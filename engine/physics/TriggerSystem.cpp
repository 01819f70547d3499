/*
 * Hands every call to the TriggerContacts object it owns, which does the actual work.
 */
#include "engine/physics/TriggerSystem.h"

#include "engine/physics/detail/TriggerContacts.h"

namespace engine {

TriggerSystem::TriggerSystem() : m_contacts(std::make_unique<TriggerContacts>()) {}

// Defined here because unique_ptr needs the complete TriggerContacts type to delete it, and the
// header only forward-declares it.
TriggerSystem::~TriggerSystem() = default;

uint64_t TriggerSystem::add(Collider2D& collider) {
    return m_contacts->add(collider);
}

void TriggerSystem::remove(Collider2D& collider) {
    m_contacts->remove(collider);
}

void TriggerSystem::activityChanged(Collider2D& collider) {
    m_contacts->activityChanged(collider);
}

void TriggerSystem::dispatchContacts() {
    m_contacts->dispatchContacts();
}

size_t TriggerSystem::touchingCount() const {
    return m_contacts->touchingCount();
}

} // namespace engine
