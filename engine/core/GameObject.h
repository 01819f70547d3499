#pragma once
// A scene object: a node of the scene tree with a name, tag, layer, transform and
// components. Active in the hierarchy when it and all its parents are active.
#include "engine/base/ProcessStatic.h"
#include "engine/base/RecycledMemory.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class World;
class Scene;

// Objects and their lists live in recycled memory: objects made from templates (effects,
// bubbles) come and go all the time.
class GameObject : public RecycledObject {
public:
    using Children = std::vector<GameObject*, RecycledAllocator<GameObject*>>;
    using Components =
        std::vector<std::unique_ptr<Component>, RecycledAllocator<std::unique_ptr<Component>>>;

    // The world owns its objects; the scene is the part of it they talk to.
    GameObject(World& world, Scene& scene, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    World& world() const { return m_world; }
    Scene& scene() const { return m_scene; }
    const std::string& name() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }
    const std::string& tag() const { return m_tag; }
    void setTag(std::string tag) { m_tag = std::move(tag); }
    // Layer number 0..31, matched against cameras' culling masks.
    int layer() const { return m_layer; }
    void setLayer(int layer) { m_layer = layer; }

    Transform& transform() { return m_transform; }
    const Transform& transform() const { return m_transform; }

    GameObject* parent() const { return m_parent; }
    const Children& children() const { return m_children; }
    // Keeps the local position unless keepWorldPosition.
    void setParent(GameObject* parent, bool keepWorldPosition = false);

    bool activeSelf() const { return m_active; }
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    // Deactivating ends the sequences of its components and of its children's.
    void setActive(bool active);
    bool destroyed() const { return m_destroyed; }

    template <class T, class... Args> T& addComponent(Args&&... args) {
        s_constructing = this;
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        s_constructing = nullptr;
        component->m_hooks = Component::hooksOf<T>();
        T& ref = *component;
        attach(std::move(component));
        return ref;
    }
    template <class T> T* getComponent() const {
        for (const auto& c : m_components) {
            if (auto* t = dynamic_cast<T*>(c.get())) {
                return t;
            }
        }
        return nullptr;
    }
    // On this object or the nearest parent that has one.
    template <class T> T* getComponentInParent() const {
        for (const GameObject* o = this; o; o = o->m_parent) {
            if (T* t = o->getComponent<T>()) {
                return t;
            }
        }
        return nullptr;
    }
    // Depth first, this object included, active or not.
    template <class T> T* getComponentInChildren() const {
        if (T* t = getComponent<T>()) {
            return t;
        }
        for (const GameObject* c : m_children) {
            if (T* t = c->getComponentInChildren<T>()) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T> void getComponentsInChildren(std::vector<T*>& out) const {
        for (const auto& c : m_components) {
            if (auto* t = dynamic_cast<T*>(c.get())) {
                out.push_back(t);
            }
        }
        for (const GameObject* c : m_children) {
            c->getComponentsInChildren(out);
        }
    }
    const Components& components() const { return m_components; }

    // The object under construction while a component's constructor runs.
    static GameObject* constructing() { return s_constructing; }

private:
    friend class World;
    void attach(std::unique_ptr<Component> component);
    // Keeps the cached hierarchy flag of this subtree up to date; a subtree whose root keeps
    // its flag is left as it is.
    void refreshHierarchyActive(bool parentActive);

    World& m_world;
    Scene& m_scene;
    std::string m_name;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    Transform m_transform{*this};
    GameObject* m_parent = nullptr;
    Children m_children;
    Components m_components;
    bool m_active = true;
    bool m_activeInHierarchy = true; // this and every parent active
    bool m_destroyed = false;
    bool m_persistent = false;

    static inline ProcessStatic<GameObject*> s_constructing{nullptr};
};

} // namespace engine
