#pragma once
// Position, rotation about z (degrees) and scale of a scene object, relative to its
// parent; world values go through the whole parent chain.
#include "engine/core/Math.h"

#include <string_view>

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : m_owner(owner) {}

    GameObject& gameObject() const { return m_owner; }
    Transform* parent() const;
    size_t childCount() const;
    Transform& child(size_t index) const;
    // A direct child by name, active or not.
    Transform* findChild(std::string_view name) const;

    Vec3 localPosition() const { return m_localPosition; }
    void setLocalPosition(Vec3 p) { m_localPosition = p; }
    float localRotationZ() const { return m_localRotationZ; }
    void setLocalRotationZ(float degrees) { m_localRotationZ = degrees; }
    Vec3 localScale() const { return m_localScale; }
    void setLocalScale(Vec3 s) { m_localScale = s; }

    Vec3 position() const;
    void setPosition(Vec3 world);
    float rotationZ() const;
    // Product of the scales along the parent chain (rotation ignored).
    Vec3 lossyScale() const;
    void translate(Vec3 delta) { setPosition(position() + delta); }

    // Local point of this transform to world, and back.
    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;

private:
    GameObject& m_owner;
    Vec3 m_localPosition{};
    float m_localRotationZ = 0;
    Vec3 m_localScale{1, 1, 1};
};

} // namespace engine
