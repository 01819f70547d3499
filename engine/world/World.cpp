/*
 * Runs one game world: it creates the engine systems, provides five of them to the scene, owns the
 * objects and drives each frame through step. Objects stand in m_objects in creation order and are
 * deleted from the newest back, so a child created after its parent goes first. Destruction has
 * two stages: destroy only queues a pointer, and processDestroys marks the whole subtree and frees
 * it once the frame's updates are over. A scene reload takes the same path and then runs the scene
 * builder.
 */
#include "engine/world/World.h"

#include "engine/app/Application.h"
#include "engine/app/Gui.h"
#include "engine/app/Screen.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/input/Pointer.h"
#include "engine/physics/ColliderSystem.h"
#include "engine/physics/TriggerSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/Resources.h"
#include "engine/storage/SettingsStore.h"

#include <algorithm>
#include <cassert>

namespace engine {

World::World(WorldOptions options)
    : m_colliders(std::make_unique<ColliderSystem>()),
      m_triggers(std::make_unique<TriggerSystem>()), m_render(std::make_unique<RenderSystem>()),
      m_audio(std::make_unique<AudioSystem>()), m_pointer(std::make_unique<Pointer>()),
      m_store(options.store ? std::move(options.store) : std::make_unique<SettingsStore>()),
      m_resources(std::make_unique<Resources>()), m_screen(std::make_unique<Screen>()),
      m_application(std::make_unique<Application>()), m_gui(std::make_unique<Gui>()) {
    // The identity is moved out of the options here, so the size and package id below must be read
    // from m_identity.
    m_identity = std::move(options.identity);
    m_screen->setSize(static_cast<float>(m_identity.screen.width),
                      static_cast<float>(m_identity.screen.height));
    m_application->setIdentifier(m_identity.packageId);
    provideSystems();
    s_current = this;
}

// Components register with the systems through the scene, so this must run before the first object
// is created.
void World::provideSystems() {
    m_scene.provide(*m_render);
    m_scene.provide(*m_audio);
    m_scene.provide(*m_triggers);
    m_scene.provide(*m_colliders);
    m_scene.provide(*m_screen);
}

World::~World() {
    // Children before parents: objects are deleted in reverse creation order.
    while (!m_objects.empty()) {
        // m_objects is declared before the scene and the systems and would outlive them as a
        // member; emptying it here deletes the objects while both still exist.
        m_objects.pop_back();
    }
    // A world constructed later may have taken over as current, and then it stays so.
    if (s_current == this) {
        s_current = nullptr;
    }
}

World& World::current() {
    assert(s_current && "no world is running");
    return *s_current;
}

bool World::hasCurrent() {
    return s_current != nullptr;
}

// ---------------------------------------------------------------- scene objects

GameObject& World::createObject(std::string name, GameObject* parent) {
    // The vector holds pointers, so references to objects stay valid when it grows.
    m_objects.push_back(std::make_unique<GameObject>(*this, m_scene, std::move(name)));
    GameObject& object = *m_objects.back();
    if (parent) {
        object.setParent(parent);
    }
    return object;
}

GameObject& World::instantiate(const Template& source, Vec3 position, GameObject* parent) {
    GameObject& root = source(*this);
    if (parent) {
        root.setParent(parent);
    }
    // Set after the parent, so that a change of parent cannot alter the final position.
    root.transform().setPosition(position);
    return root;
}

GameObject* World::find(std::string_view name) const {
    for (const auto& object : m_objects) {
        // m_destroyed is set only in processDestroys, so an object queued by destroy is still
        // found until the end of the frame.
        if (!object->m_destroyed && object->name() == name && object->activeInHierarchy()) {
            return object.get();
        }
    }
    return nullptr;
}

void World::destroy(GameObject& object) {
    if (!object.m_destroyed) {
        // An object can be queued twice in one frame; destroyNow returns early the second time,
        // and nothing is freed until the whole list has been marked.
        m_pendingDestroy.push_back(&object);
    }
}

void World::keepAcrossLoads(GameObject& object) {
    GameObject* root = &object;
    while (root->parent()) {
        root = root->parent();
    }
    // The flag goes on the root because a reload looks only at roots.
    root->m_persistent = true;
}

void World::setSceneBuilder(std::function<void(World&)> builder) {
    m_sceneBuilder = std::move(builder);
}

void World::loadScene() {
    if (m_sceneBuilder) {
        m_sceneBuilder(*this);
    }
}

void World::requestSceneReload() {
    m_reloadRequested = true;
}

void World::sendMessage(GameObject& target, std::string_view name, const std::any& argument) {
    bool handled = false;
    for (size_t i = 0; i < target.components().size(); ++i) {
        // onMessage stands left of the ||, so every component gets the message even after one has
        // handled it.
        handled = target.components()[i]->onMessage(name, argument) || handled;
    }
    if (!handled) {
        Log::error("SendMessage " + std::string(name) + " has no receiver on " + target.name());
    }
}

// ---------------------------------------------------------------- frame loop

void World::step(float deltaTime) {
    m_scene.advanceFrame();
    // Latched once here, so a setTimeHeld call during the frame cannot change this frame's clock
    // or sequences halfway.
    m_timeHeld = m_timeHeldNext;
    Clock::advance(deltaTime, m_timeHeld);
    MainThreadQueue::drain();
    samplePointer();
    m_triggers->dispatchContacts();
    m_scene.runUpdates();
    if (!m_timeHeld) {
        m_scene.resumeSequences(Clock::timeExact());
    }
    processDestroys();
    m_store->flush();
    renderFrame();
    m_audio->update(deltaTime);
}

// A press is also a click for this frame's GUI pass, at its point in the GUI's terms.
void World::samplePointer() {
    m_pointer->sample();
    if (m_pointer->wentDown()) {
        const Vec2 at = m_pointer->position();
        // Flips y about the screen height: at height 720 a pointer y of 100 becomes 620.
        m_gui->clickAt({at.x, m_screen->height() - at.y});
    }
}

void World::renderFrame() {
    m_gui->beginFrame();
    m_scene.drawGui();
    m_render->renderFrame();
}

void World::processDestroys() {
    if (m_reloadRequested) {
        for (const auto& object : m_objects) {
            if (!object->parent() && !object->m_persistent) {
                m_pendingDestroy.push_back(object.get());
            }
        }
    }
    if (!m_pendingDestroy.empty()) {
        m_destroying.swap(m_pendingDestroy); // destroys asked for meanwhile wait
        for (GameObject* root : m_destroying) {
            destroyNow(*root);
        }
        m_destroying.clear();
        // Move the doomed objects out in their order, the others closing up behind them, then
        // delete them newest first (children first).
        size_t kept = 0;
        // With four objects of which number 1 is doomed, kept is 1 when number 2 arrives, which
        // moves to slot 1; number 3 moves to slot 2 and the list shrinks to 3. The comparison with
        // i avoids moving an object onto itself.
        for (size_t i = 0; i < m_objects.size(); ++i) {
            if (m_objects[i]->m_destroyed) {
                m_graveyard.push_back(std::move(m_objects[i]));
            } else if (kept++ != i) {
                m_objects[kept - 1] = std::move(m_objects[i]);
            }
        }
        m_objects.resize(kept);
        while (!m_graveyard.empty()) {
            m_graveyard.pop_back();
        }
        m_scene.compactComponentLists();
    }
    if (m_reloadRequested) {
        // Cleared before the builder runs, so that a reload requested while building is kept for
        // the next frame.
        m_reloadRequested = false;
        loadScene();
    }
}

void World::destroyNow(GameObject& object) {
    if (object.m_destroyed) {
        return;
    }
    object.m_destroyed = true;
    m_scene.stopAllSequencesIn(object);
    if (object.parent()) {
        // Detaches the object from a parent that may survive, which would otherwise keep a pointer
        // to a deleted child. Descendants need no detaching, as they are marked below and deleted
        // in the same pass.
        object.setParent(nullptr);
    }
    std::vector<GameObject*>& stack = m_destroyStack;
    stack.assign(object.children().begin(), object.children().end());
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->m_destroyed = true;
        stack.insert(stack.end(), o->children().begin(), o->children().end());
    }
}

} // namespace engine
