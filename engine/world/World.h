#pragma once
// The running game world: owns the scene objects and the engine's systems, provides the
// systems to its scene (through which components register with them) and runs the frame
// loop. One world is current at a time; the static facades (Physics::raycast,
// Camera::main) reach its systems through the current scene.
//
// Frame order of step():
//   advance the frame count and the clock -> deliver main-thread callbacks -> sample
//   the pointer -> 2D trigger contacts -> start and per-frame handlers in creation
//   order -> resume timed sequences -> deferred destroys (and a requested scene
//   reload) -> flush the settings store if something changed -> render (the GUI pass;
//   the draw lists are built when a backend asks for them) -> audio (silence inactive
//   sources, hand the voices to the mixer, advance them by the frame time).
// While game time is held (a paused game) the frame still runs, with a frame time of 0,
// game time standing still and no timed sequence resumed, so that nothing in the game
// moves or runs out while its own pause screen takes input.
#include "engine/app/AppIdentity.h"
#include "engine/base/ProcessStatic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Sequence.h"
#include "engine/core/Template.h"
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
    // Takes effect from the next frame on, so that every frame runs whole, held or not.
    void setTimeHeld(bool held) { m_timeHeldNext = held; }
    bool timeHeld() const { return m_timeHeldNext; }

    long frame() const { return m_scene.frame(); }
    // The component lists and timed sequences of this world's objects.
    Scene& scene() { return m_scene; }
    const Scene& scene() const { return m_scene; }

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

private:
    void provideSystems();
    void samplePointer();
    void processDestroys();
    void destroyNow(GameObject& object);
    void renderFrame();

    std::vector<std::unique_ptr<GameObject>> m_objects;
    std::vector<GameObject*> m_pendingDestroy;
    // The lists of processDestroys, whose storage is kept from one frame to the next.
    std::vector<GameObject*> m_destroying;
    std::vector<GameObject*> m_destroyStack;
    std::vector<std::unique_ptr<GameObject>> m_graveyard;
    Scene m_scene;
    bool m_reloadRequested = false;
    bool m_timeHeld = false; // in this frame
    bool m_timeHeldNext = false;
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
