#include "engine/core/Scene.h"

#include "engine/core/Component.h"
#include "engine/core/detail/SequenceScheduler.h"

#include <algorithm>

namespace engine {

Scene::Scene() : m_sequences(std::make_unique<SequenceScheduler>()) {
    s_current = this;
}

Scene::~Scene() {
    if (s_current == this) {
        s_current = nullptr;
    }
}

Scene& Scene::current() {
    assert(s_current && "no world is running");
    return *s_current;
}

bool Scene::hasCurrent() {
    return s_current != nullptr;
}

// ---------------------------------------------------------------- components

void Scene::registerComponent(Component& component) {
    const Component::Hooks& hooks = component.m_hooks;
    if (hooks.start || hooks.update || hooks.gui) {
        component.m_updateIndex = m_updating.size();
        m_updating.push_back({&component, component.isActiveAndEnabled()});
    }
    if (hooks.gui) {
        component.m_guiIndex = m_drawingGui.size();
        m_drawingGui.push_back(&component);
    }
}

void Scene::unregisterComponent(Component& component) {
    if (component.m_updateIndex != Component::kNotListed) {
        m_updating[component.m_updateIndex] = {};
    }
    if (component.m_guiIndex != Component::kNotListed) {
        m_drawingGui[component.m_guiIndex] = nullptr;
    }
}

void Scene::activityChanged(const Component& component) {
    if (component.m_updateIndex != Component::kNotListed) {
        m_updating[component.m_updateIndex].active = component.isActiveAndEnabled();
    }
}

void Scene::runUpdates() {
    const size_t count = m_updating.size();
    for (size_t i = 0; i < count; ++i) {
        if (!m_updating[i].active) {
            continue;
        }
        Component* c = m_updating[i].component;
        if (!c->m_started) {
            c->m_started = true;
            c->start();
            if (!c->isActiveAndEnabled()) {
                continue;
            }
        }
        if (c->m_hooks.update) {
            c->update();
        }
    }
}

void Scene::drawGui() {
    const size_t count = m_drawingGui.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = m_drawingGui[i];
        if (c && c->m_started && c->isActiveAndEnabled()) {
            c->onGui();
        }
    }
}

void Scene::compactComponentLists() {
    std::erase_if(m_updating, [](const UpdateSlot& slot) { return !slot.component; });
    std::erase(m_drawingGui, nullptr);
    for (size_t i = 0; i < m_updating.size(); ++i) {
        m_updating[i].component->m_updateIndex = i;
    }
    for (size_t i = 0; i < m_drawingGui.size(); ++i) {
        m_drawingGui[i]->m_guiIndex = i;
    }
}

// ---------------------------------------------------------------- timed sequences

SequenceHandle Scene::startSequence(Component& owner, std::string_view name, Sequence sequence) {
    return m_sequences->start(owner, name, std::move(sequence));
}

void Scene::stopSequences(const Component& owner, std::string_view name) {
    m_sequences->stop(owner, name);
}

void Scene::stopAllSequences(const Component& owner) {
    m_sequences->stopAll(owner);
}

void Scene::stopAllSequencesIn(const GameObject& root) {
    m_sequences->stopAllIn(root);
}

bool Scene::isSequenceRunning(const Component& owner, std::string_view name) const {
    return m_sequences->isRunning(owner, name);
}

bool Scene::isSequenceRunning(uint64_t id) const {
    return m_sequences->isRunning(id);
}

size_t Scene::runningSequenceCount() const {
    return m_sequences->runningCount();
}

void Scene::resumeSequences(double now) {
    m_sequences->resume(m_frame, now);
}

} // namespace engine
