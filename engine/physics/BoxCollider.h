#pragma once
// A 3D box that ray casts hit, e.g. a button or a touch area. Centre and size are in
// the object's local units, scaled by its lossy scale; the box stays axis-aligned in
// the world whatever the rotation.
#include "engine/base/Math.h"
#include "engine/core/Component.h"

namespace engine {

struct Ray;

class BoxCollider : public Component {
public:
    BoxCollider();
    ~BoxCollider() override;

    Vec3 center() const { return m_center; }
    void setCenter(Vec3 center) { m_center = center; }
    Vec3 size() const { return m_size; }
    void setSize(Vec3 size) { m_size = size; }

    Vec3 worldCenter() const;
    Vec3 worldSize() const;

    // Distance along a unit-direction ray to the point where it enters the box. A ray that
    // starts inside the box or points away from it does not hit.
    bool intersect(const Ray& unitRay, float& distance) const;

private:
    Vec3 m_center{};
    Vec3 m_size{1, 1, 1};
};

} // namespace engine
