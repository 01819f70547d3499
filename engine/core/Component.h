#pragma once
// Base of everything that lives on a scene object: the start, per-frame, trigger and
// message hooks, and the timed sequences that run on it.
#include "engine/core/Sequence.h"

#include <any>
#include <string>
#include <string_view>

namespace engine {

class GameObject;
class Transform;
class World;
class Collider2D;

class Component {
public:
    Component();
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return m_owner; }
    Transform& transform() const;
    World& world() const;

    bool enabled() const { return m_enabled; }
    void setEnabled(bool on) { m_enabled = on; }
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

    SequenceHandle startSequence(std::string name, Sequence sequence);
    // Ends every running sequence of that name; none running is fine.
    void stopSequence(std::string_view name);
    void stopAllSequences();
    bool isSequenceRunning(std::string_view name) const;

private:
    friend class World;
    GameObject& m_owner;
    bool m_enabled = true;
    bool m_started = false;
    size_t m_registryIndex = 0;
};

} // namespace engine
