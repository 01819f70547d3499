/*
 * Keeps components in lists where each one's stored index is its place. Unregistering leaves a
 * null there, so other indices and a running pass stay valid until compactComponentLists closes
 * the gaps. A bitmap beside the update list says which places runUpdates visits. The sequence
 * calls go on to the scheduler, which gets the frame count and time from here.
 */
#include "engine/core/Scene.h"

#include "engine/core/Component.h"
#include "engine/core/detail/SequenceScheduler.h"

#include <algorithm>
#include <bit>

namespace engine {

Scene::Scene() : m_sequences(std::make_unique<SequenceScheduler>()) {
    s_current = this;
}

Scene::~Scene() {
    // If a newer scene has taken over as current, the end of an older one leaves it in place.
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
    // A GUI hook alone needs a place here too: runUpdates sets m_started, without which drawGui
    // skips the component.
    if (hooks.start || hooks.update || hooks.gui) {
        component.m_updateIndex = m_updating.size();
        m_updating.push_back(&component);
        // One word for every 64 places, rounded up: 64 components need one word, 65 need two.
        m_activeUpdating.resize((m_updating.size() + 63) / 64);
        setUpdatingActive(component.m_updateIndex, component.isActiveAndEnabled());
    }
    if (hooks.gui) {
        component.m_guiIndex = m_drawingGui.size();
        m_drawingGui.push_back(&component);
    }
}

void Scene::unregisterComponent(Component& component) {
    if (component.m_updateIndex != Component::kNotListed) {
        m_updating[component.m_updateIndex] = nullptr;
        // The bit must go along with the pointer, since runUpdates follows set bits without a null
        // check.
        setUpdatingActive(component.m_updateIndex, false);
    }
    if (component.m_guiIndex != Component::kNotListed) {
        m_drawingGui[component.m_guiIndex] = nullptr;
    }
}

void Scene::activityChanged(const Component& component) {
    if (component.m_updateIndex != Component::kNotListed) {
        setUpdatingActive(component.m_updateIndex, component.isActiveAndEnabled());
    }
}

void Scene::setUpdatingActive(size_t place, bool active) {
    // Place 70 is bit 6 of word 1.
    const uint64_t bit = uint64_t{1} << (place % 64);
    uint64_t& word = m_activeUpdating[place / 64];
    word = active ? word | bit : word & ~bit;
}

bool Scene::updatingActive(size_t place) const {
    return (m_activeUpdating[place / 64] >> (place % 64)) & 1u;
}

size_t Scene::nextActiveUpdating(size_t from, size_t end) const {
    size_t word = from / 64;
    // Checked before any word is read: with 64 places, place 64 would be in a word that does not
    // exist.
    if (from >= end) {
        return end;
    }
    // Masks off the places before `from` in the first word only. From place 3, with just bits 1
    // and 70 set, word 0 becomes zero and word 1 gives 64 + 6 = 70.
    uint64_t bits = m_activeUpdating[word] & (~uint64_t{0} << (from % 64));
    while (bits == 0) {
        if (++word * 64 >= end) {
            return end;
        }
        bits = m_activeUpdating[word];
    }
    // The last word may hold bits of components registered during the pass; a find beyond `end` is
    // cut back to it.
    return std::min(end, word * 64 + static_cast<size_t>(std::countr_zero(bits)));
}

// A component switched on or off by an earlier one in this frame is visited, or not,
// by what it is when its turn comes; those made during the pass wait for the next frame.
void Scene::runUpdates() {
    const size_t count = m_updating.size();
    for (size_t i = nextActiveUpdating(0, count); i < count; i = nextActiveUpdating(i + 1, count)) {
        Component* c = m_updating[i];
        if (!c->m_started) {
            c->m_started = true;
            c->start();
            // start() may have switched its own component off; it then gets no update now, and
            // start() is not repeated later.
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
    // The count is fixed and places are read by index, because onGui may register components and
    // so make the list grow and move.
    const size_t count = m_drawingGui.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = m_drawingGui[i];
        if (c && c->m_started && c->isActiveAndEnabled()) {
            c->onGui();
        }
    }
}

// Moves components to new places, so it must not run inside runUpdates or drawGui, which hold an
// index. From [A, null, B], B goes from place 2 to 1 and takes its bit and stored index along.
void Scene::compactComponentLists() {
    size_t kept = 0;
    for (size_t i = 0; i < m_updating.size(); ++i) {
        if (Component* c = m_updating[i]) {
            const bool active = updatingActive(i);
            m_updating[kept] = c;
            c->m_updateIndex = kept;
            setUpdatingActive(kept++, active); // kept <= i: that bit was read already
        }
    }
    m_updating.resize(kept);
    m_activeUpdating.resize((kept + 63) / 64);
    if (kept % 64 != 0) { // no stale bits past the end, for the next places made
        // With 70 kept, 70 % 64 = 6, and the shift by 58 leaves a mask of bits 0 to 5 in the
        // second word.
        m_activeUpdating.back() &= ~uint64_t{0} >> (64 - kept % 64);
    }
    std::erase(m_drawingGui, nullptr);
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
