#pragma once
// Position, rotation about z (degrees) and scale of a scene object, relative to its
// parent; world values go through the whole parent chain. The world mapping and its
// inverse are cached and recomputed only after this transform or one of its parents
// changed (a change marks the whole subtree stale; the walk goes down only where a
// child's values were read since the last change, so moving an object whose many
// children nobody looks at costs no visit to each child).
#include "engine/base/Math.h"

#include <string_view>

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : m_owner(owner) {}

    GameObject& gameObject() const { return m_owner; }
    Transform* parent() const;
    Transform& child(size_t index) const;
    // A direct child by name, active or not.
    Transform* findChild(std::string_view name) const;

    Vec3 localPosition() const { return m_localPosition; }
    void setLocalPosition(Vec3 p);
    float localRotationZ() const { return m_localRotationZ; }
    void setLocalRotationZ(float degrees);
    Vec3 localScale() const { return m_localScale; }
    void setLocalScale(Vec3 s);

    Vec3 position() const;
    void setPosition(Vec3 world);
    // Read from a transform changed since its world values were last built, the rotation
    // and a move by a world offset use the parents' values without rebuilding its own, so
    // an object that is moved and turned every frame and whose world values nobody reads
    // builds them never (the results are the same as from the rebuilt values).
    float rotationZ() const;
    void translate(Vec3 delta);
    // Product of the scales along the parent chain (rotation ignored).
    Vec3 lossyScale() const;

    // Local point of this transform to world, and back.
    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    // The world mapping of this object's plane (local z = 0), for mapping many points of it:
    // x' = xx*x + xy*y + tx, y' = yx*x + yy*y + ty, as transformPoint computes them.
    struct PlaneMapping {
        float xx, xy, yx, yy, tx, ty;
    };
    PlaneMapping planeToWorld() const;

    // The parent chain changed above this transform (used by GameObject::setParent).
    void markStale();

private:
    // x' = xx*x + xy*y + tx, y' = yx*x + yy*y + ty, z' = zz*z + tz
    struct Affine {
        float xx = 1, xy = 0, yx = 0, yy = 1, zz = 1;
        Vec3 t{};
        Vec3 apply(Vec3 p) const;
        Affine then(const Affine& outer) const;
    };
    struct World {
        Affine toWorld;
        Vec3 lossyScale{1, 1, 1};
        float rotationZ = 0;
    };

    const World& world() const { return m_worldStale ? refreshWorld() : m_world; }
    const World& refreshWorld() const;
    const Affine& fromWorld() const;
    Affine local() const;
    Affine localInverse() const;

    GameObject& m_owner;
    Vec3 m_localPosition{};
    float m_localRotationZ = 0;
    Vec3 m_localScale{1, 1, 1};

    mutable World m_world;
    mutable Affine m_fromWorld;
    mutable bool m_worldStale = true;
    mutable bool m_inverseStale = true;
    // A child refreshed its world values since this transform last marked its children.
    mutable bool m_freshBelow = false;
};

} // namespace engine
