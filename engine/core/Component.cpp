/*
 * Answers from the owning object and hands sequences to the scene, passing itself along to tell
 * whose they are. Only the enabled flag is decided here.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <cassert>

namespace engine {

// The owner is a reference fixed for life, so constructing() must return an object whenever a
// component is built.
Component::Component() : m_owner(*GameObject::constructing()) {}

Component::~Component() = default;

Transform& Component::transform() const {
    return m_owner.transform();
}

World& Component::world() const {
    return m_owner.world();
}

Scene& Component::scene() const {
    return m_owner.scene();
}

void Component::setEnabled(bool on) {
    if (m_enabled != on) {
        // Set before notifying, so listeners read the new state. They are told even when the
        // object is inactive and isActiveAndEnabled() stays false.
        m_enabled = on;
        notifyActivity();
    }
}

void Component::notifyActivity() {
    scene().activityChanged(*this);
    activityChanged();
}

bool Component::isActiveAndEnabled() const {
    return m_enabled && m_owner.activeInHierarchy();
}

SequenceHandle Component::startSequence(std::string_view name, Sequence sequence) {
    return scene().startSequence(*this, name, std::move(sequence));
}

void Component::stopSequence(std::string_view name) {
    scene().stopSequences(*this, name);
}

void Component::stopAllSequences() {
    scene().stopAllSequences(*this);
}

bool Component::isSequenceRunning(std::string_view name) const {
    return scene().isSequenceRunning(*this, name);
}

} // namespace engine
