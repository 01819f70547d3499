#pragma once
// Base of everything that lives on a scene object: the start, per-frame, trigger and
// message hooks, and the timed sequences that run on it.
#include "engine/base/RecycledMemory.h"
#include "engine/core/Sequence.h"

#include <any>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

class GameObject;
class Transform;
class World;
class Scene;
class Collider2D;

// Components live in recycled memory: effects and bubbles come and go all the time.
class Component : public RecycledObject {
public:
    Component();
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return m_owner; }
    Transform& transform() const;
    World& world() const;
    // The part of its world the engine's components talk to.
    Scene& scene() const;

    bool enabled() const { return m_enabled; }
    void setEnabled(bool on);
    // Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Called once before the first per-frame call, while active.
    virtual void start() {}
    // Called every frame while active and enabled.
    virtual void update() {}
    // Called in every frame's GUI pass while active and enabled.
    virtual void onGui() {}
    // A 2D trigger box of this object started to overlap `other`.
    virtual void onTriggerEnter2D(Collider2D& other) { (void)other; }
    // A named message sent to the object; return true when this component handles it.
    virtual bool onMessage(std::string_view name, const std::any& argument) {
        (void)name;
        (void)argument;
        return false;
    }

    SequenceHandle startSequence(std::string_view name, Sequence sequence);
    // Ends every running sequence of that name; none running is fine.
    void stopSequence(std::string_view name);
    void stopAllSequences();
    bool isSequenceRunning(std::string_view name) const;

    // Which of the frame hooks a component class overrides; the scene calls only those.
    struct Hooks {
        bool start = true;
        bool update = true;
        bool gui = true;
    };
    template <class T> static constexpr Hooks hooksOf() {
        using Plain = void (Component::*)();
        return {!std::is_same_v<decltype(&T::start), Plain>,
                !std::is_same_v<decltype(&T::update), Plain>,
                !std::is_same_v<decltype(&T::onGui), Plain>};
    }

protected:
    // isActiveAndEnabled() may have changed: the component or its object was switched.
    virtual void activityChanged() {}

private:
    friend class Scene;
    friend class GameObject;
    // Tells the scene, then the component's own activityChanged().
    void notifyActivity();
    static constexpr size_t kNotListed = static_cast<size_t>(-1);

    GameObject& m_owner;
    bool m_enabled = true;
    bool m_started = false;
    Hooks m_hooks;
    size_t m_updateIndex = kNotListed; // place in the scene's per-frame list
    size_t m_guiIndex = kNotListed;    // place in the scene's GUI list
};

} // namespace engine
