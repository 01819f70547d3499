#pragma once
// The running game world: owns the scene objects, runs the frame loop and holds the
// engine's systems. One world is current at a time; static facades (Physics, Input,
// Resources, ...) reach it through World::current().
//
// Frame order of step():
//   advance the clock -> deliver main-thread callbacks -> sample the pointer ->
//   2D trigger contacts -> per-frame handlers in creation order -> resume timed
//   sequences -> deferred destroys (and a requested scene reload) -> flush the
//   settings store if something changed -> render (draw lists, GUI).
#include "engine/app/AppIdentity.h"
#include "engine/base/ProcessStatic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Sequence.h"
#include "engine/core/SequenceScheduler.h"
#include "engine/storage/SettingsStore.h"

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class ColliderSystem;
class TriggerSystem;
class RenderSystem;
class AudioSystem;
class Pointer;
class Resources;
class Screen;
class Application;
class Gui;

// Builds an object tree and returns its root; templates are registered by path.
using Template = std::function<GameObject&(World&)>;

struct WorldOptions {
    std::unique_ptr<SettingsStore> store; // in-memory when empty
    // Gives the application its package identifier and the screen its size (the
    // application's, or a backend's once it knows the window).
    AppIdentity identity;
};

class World {
public:
    explicit World(WorldOptions options = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& current();
    static bool hasCurrent();

    // --- scene objects
    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    // Builds the template and places its root at a world position, optionally as a child.
    GameObject& instantiate(const Template& source, Vec3 position, GameObject* parent = nullptr);
    // First object with that name that is active in the hierarchy.
    GameObject* find(std::string_view name) const;
    // Deferred to the end of the frame; children go with their parent.
    void destroy(GameObject& object);
    void keepAcrossLoads(GameObject& object);
    // The scene is built by this function at start and again on every reload.
    void setSceneBuilder(std::function<void(World&)> builder);
    void loadScene();
    // At the end of this frame: destroy every object not kept across loads, build again.
    void requestSceneReload();
    size_t objectCount() const { return m_objects.size(); }
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return m_objects; }

    // Runs the handlers of that name on the object's components; none is a log error.
    void sendMessage(GameObject& target, std::string_view name, const std::any& argument);

    // --- frame loop
    void step(float deltaTime);
    long frame() const { return m_frame; }

    // --- timed sequences (used by Component), run by the world's SequenceScheduler
    SequenceHandle startSequence(Component& owner, std::string_view name, Sequence sequence) {
        return m_sequences.start(owner, name, std::move(sequence));
    }
    void stopSequences(const Component& owner, std::string_view name) {
        m_sequences.stop(owner, name);
    }
    void stopAllSequences(const Component& owner) { m_sequences.stopAll(owner); }
    // Stops the sequences of that object's components and of every object below it.
    void stopAllSequencesIn(const GameObject& root) { m_sequences.stopAllIn(root); }
    bool isSequenceRunning(const Component& owner, std::string_view name) const {
        return m_sequences.isRunning(owner, name);
    }
    bool isSequenceRunning(uint64_t id) const { return m_sequences.isRunning(id); }
    size_t runningSequenceCount() const { return m_sequences.runningCount(); }
    SequenceState* runningState(uint64_t id) const { return m_sequences.runningState(id); }

    // --- systems
    ColliderSystem& colliders() { return *m_colliders; }
    TriggerSystem& triggers() { return *m_triggers; }
    RenderSystem& render() { return *m_render; }
    AudioSystem& audio() { return *m_audio; }
    Pointer& pointer() { return *m_pointer; }
    SettingsStore& store() { return *m_store; }
    Resources& resources() { return *m_resources; }
    Screen& screen() { return *m_screen; }
    Application& application() { return *m_application; }
    Gui& gui() { return *m_gui; }
    const AppIdentity& identity() const { return m_identity; }

    // --- used by GameObject / Component
    void registerComponent(Component& component);
    void unregisterComponent(Component& component);
    // The component became, or stopped being, active and enabled.
    void activityChanged(const Component& component);

private:
    void samplePointer();
    void runUpdates();
    void processDestroys();
    void compactComponentLists();
    void destroyNow(GameObject& object);
    void renderFrame();

    std::vector<std::unique_ptr<GameObject>> m_objects;
    // Components with a start, per-frame or GUI hook, and those with a GUI hook, in
    // creation order; null once gone, compacted after the destroys of a frame.
    struct UpdateSlot {
        Component* component = nullptr;
        bool active = false; // kept beside it, so that inactive ones cost no visit
    };
    std::vector<UpdateSlot> m_updating;
    std::vector<Component*> m_drawingGui;
    std::vector<GameObject*> m_pendingDestroy;
    SequenceScheduler m_sequences;
    bool m_reloadRequested = false;
    long m_frame = 0;
    std::function<void(World&)> m_sceneBuilder;

    std::unique_ptr<ColliderSystem> m_colliders;
    std::unique_ptr<TriggerSystem> m_triggers;
    std::unique_ptr<RenderSystem> m_render;
    std::unique_ptr<AudioSystem> m_audio;
    std::unique_ptr<Pointer> m_pointer;
    std::unique_ptr<SettingsStore> m_store;
    std::unique_ptr<Resources> m_resources;
    std::unique_ptr<Screen> m_screen;
    AppIdentity m_identity;
    std::unique_ptr<Application> m_application;
    std::unique_ptr<Gui> m_gui;

    static inline ProcessStatic<World*> s_current{nullptr};
};

} // namespace engine
