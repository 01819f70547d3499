/*
 * Tests rays against a box aligned to the world axes by narrowing one span of distances axis by
 * axis. Each collider registers with its scene's ColliderSystem for its lifetime, and its world
 * box is worked out from the transform on each call.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/ColliderSystem.h"
#include "engine/physics/Ray.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace engine {
namespace {
// Narrows [enter, leave] to the part of the ray inside one slab of the box.
bool clipSlab(float origin, float direction, float low, float high, float& enter, float& leave) {
    // A ray parallel to the slab is within it everywhere or nowhere, and dividing by zero gives no
    // usable distance.
    if (direction == 0.0f) {
        return origin >= low && origin <= high;
    }
    float t0 = (low - origin) / direction;
    float t1 = (high - origin) / direction;
    // A negative direction meets the high face first: from 5 along -1, the slab 1 to 2 gives 4 and
    // 3.
    if (t0 > t1) {
        std::swap(t0, t1);
    }
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    return enter <= leave;
}
} // namespace

BoxCollider::BoxCollider() {
    scene().system<ColliderSystem>().add(*this);
}

BoxCollider::~BoxCollider() {
    scene().system<ColliderSystem>().remove(*this);
}

Vec3 BoxCollider::worldCenter() const {
    return transform().transformPoint(m_center);
}

Vec3 BoxCollider::worldSize() const {
    const Vec3 s = transform().lossyScale();
    // A mirrored scale would otherwise put each low face above its high one.
    return {std::abs(m_size.x * s.x), std::abs(m_size.y * s.y), std::abs(m_size.z * s.z)};
}

bool BoxCollider::intersect(const Ray& unitRay, float& distance) const {
    const Vec3 c = worldCenter();
    const Vec3 half = worldSize() * 0.5f;
    const Vec3 o = unitRay.origin;
    const Vec3 d = unitRay.direction;
    float enter = -std::numeric_limits<float>::infinity();
    float leave = std::numeric_limits<float>::infinity();
    const bool inside = clipSlab(o.x, d.x, c.x - half.x, c.x + half.x, enter, leave) &&
                        clipSlab(o.y, d.y, c.y - half.y, c.y + half.y, enter, leave) &&
                        clipSlab(o.z, d.z, c.z - half.z, c.z + half.z, enter, leave);
    // A negative entry means the ray starts inside the box or the box lies behind it.
    if (!inside || enter < 0.0f) {
        return false;
    }
    distance = enter;
    return true;
}

} // namespace engine
