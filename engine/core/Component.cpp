#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/world/World.h"

#include <cassert>

namespace engine {

Component::Component() : m_owner(*GameObject::constructing()) {}

Component::~Component() = default;

Transform& Component::transform() const {
    return m_owner.transform();
}

World& Component::world() const {
    return m_owner.world();
}

void Component::setEnabled(bool on) {
    if (m_enabled != on) {
        m_enabled = on;
        notifyActivity();
    }
}

void Component::notifyActivity() {
    world().activityChanged(*this);
    activityChanged();
}

bool Component::isActiveAndEnabled() const {
    return m_enabled && m_owner.activeInHierarchy();
}

SequenceHandle Component::startSequence(std::string_view name, Sequence sequence) {
    return world().startSequence(*this, name, std::move(sequence));
}

void Component::stopSequence(std::string_view name) {
    world().stopSequences(*this, name);
}

void Component::stopAllSequences() {
    world().stopAllSequences(*this);
}

bool Component::isSequenceRunning(std::string_view name) const {
    return world().isSequenceRunning(*this, name);
}

} // namespace engine
