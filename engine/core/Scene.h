#pragma once
// What the scene objects and their components need of the world they live in, kept below
// the systems: the per-frame and GUI lists of components, the timed sequences, the frame
// count, and the systems a component registers with, found by their type. The world owns
// one, provides its systems to it and drives it from its frame.
#include "engine/base/ProcessStatic.h"
#include "engine/core/Sequence.h"

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class Component;
class GameObject;
class SequenceScheduler;

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The scene of the world made last: sequence handles and waits find theirs here.
    static Scene& current();
    static bool hasCurrent();

    long frame() const { return m_frame; }
    void advanceFrame() { ++m_frame; }

    // --- systems: each one is provided once, by the world that owns it
    template <class System> void provide(System& system) {
        m_systems.push_back({&kSystemKey<System>, &system});
    }
    template <class System> System& system() const {
        for (const ProvidedSystem& provided : m_systems) {
            if (provided.key == &kSystemKey<System>) {
                return *static_cast<System*>(provided.system);
            }
        }
        assert(false && "the world provides no such system");
        std::terminate();
    }

    // --- components
    void registerComponent(Component& component);
    void unregisterComponent(Component& component);
    // The component became, or stopped being, active and enabled.
    void activityChanged(const Component& component);
    // Start (once) and the per-frame call of every active component, in creation order.
    void runUpdates();
    // The GUI pass of every started, active component that has one.
    void drawGui();
    // Drops the places of the components gone since the last call.
    void compactComponentLists();

    // --- timed sequences, run by the scene's scheduler
    SequenceHandle startSequence(Component& owner, std::string_view name, Sequence sequence);
    void stopSequences(const Component& owner, std::string_view name);
    void stopAllSequences(const Component& owner);
    // Stops the sequences of that object's components and of every object below it.
    void stopAllSequencesIn(const GameObject& root);
    bool isSequenceRunning(const Component& owner, std::string_view name) const;
    bool isSequenceRunning(uint64_t id) const;
    size_t runningSequenceCount() const;
    // Resumes the sequences whose wait is over in this frame, at game time `now`.
    void resumeSequences(double now);

private:
    // One address per system type: the key it is provided and found under.
    template <class System> static constexpr char kSystemKey = 0;
    struct ProvidedSystem {
        const char* key;
        void* system;
    };
    // The place at or after `from`, below `end`, of an active component of m_updating;
    // `end` when there is none.
    size_t nextActiveUpdating(size_t from, size_t end) const;
    bool updatingActive(size_t place) const;
    void setUpdatingActive(size_t place, bool active);

    // Components with a start, per-frame or GUI hook, and those with a GUI hook, in
    // creation order; null once gone, compacted after the destroys of a frame.
    std::vector<Component*> m_updating;
    // One bit per place of m_updating, set while its component is active and enabled: a
    // frame visits the active ones only, however many wait inactive.
    std::vector<uint64_t> m_activeUpdating;
    std::vector<Component*> m_drawingGui;
    std::unique_ptr<SequenceScheduler> m_sequences;
    std::vector<ProvidedSystem> m_systems;
    long m_frame = 0;

    static inline ProcessStatic<Scene*> s_current{nullptr};
};

} // namespace engine
