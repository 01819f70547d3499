/*
 * Ties an object's components, parent links and activity to the scene. A component is listed with
 * the scene in attach and unlisted in the destructor. Changes of parent or of the active flag both
 * go through refreshHierarchyActive, which walks down from the object and notifies components only
 * where the cached flag really changes.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Scene.h"

#include <algorithm>

namespace engine {

GameObject::GameObject(World& world, Scene& scene, std::string name)
    : m_world(world), m_scene(scene), m_name(std::move(name)) {}

GameObject::~GameObject() {
    // Sequences first, so that no suspended frame outlives its component.
    for (auto& c : m_components) {
        m_scene.stopAllSequences(*c);
        m_scene.unregisterComponent(*c);
    }
    // Components go in reverse order of creation.
    while (!m_components.empty()) {
        // Popped one by one because the vector's own destructor promises no order.
        m_components.pop_back();
    }
}

void GameObject::attach(std::unique_ptr<Component> component) {
    // Registration reads the component's hooks, so addComponent sets them before it calls attach.
    m_scene.registerComponent(*component);
    m_components.push_back(std::move(component));
}

void GameObject::setParent(GameObject* parent, bool keepWorldPosition) {
    const Vec3 world = m_transform.position();
    if (m_parent) {
        std::erase(m_parent->m_children, this);
    }
    m_parent = parent;
    if (m_parent) {
        m_parent->m_children.push_back(this);
    }
    m_transform.markStale();
    refreshHierarchyActive(!m_parent || m_parent->m_activeInHierarchy);
    if (keepWorldPosition) {
        m_transform.setPosition(world);
    }
}

void GameObject::refreshHierarchyActive(bool parentActive) {
    const bool active = parentActive && m_active;
    if (active == m_activeInHierarchy) {
        return; // the objects below already agree with this one
    }
    // Stored before the notifications, so components already read the new flag when told.
    m_activeInHierarchy = active;
    for (auto& c : m_components) {
        c->notifyActivity();
    }
    for (GameObject* child : m_children) {
        child->refreshHierarchyActive(active);
    }
}

void GameObject::setActive(bool active) {
    if (m_active == active) {
        return;
    }
    m_active = active;
    // Under an inactive parent, switching on gives false && true = false, equal to the cached
    // flag, so nobody is notified.
    refreshHierarchyActive(!m_parent || m_parent->m_activeInHierarchy);
    if (!active) {
        m_scene.stopAllSequencesIn(*this);
    }
}

} // namespace engine
