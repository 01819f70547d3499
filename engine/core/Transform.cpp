#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

namespace engine {
namespace {
Vec3 rotateZ(Vec3 p, float degrees) {
    if (degrees == 0.0f) {
        return p;
    }
    const float c = std::cos(degrees * kDegToRad);
    const float s = std::sin(degrees * kDegToRad);
    return {p.x * c - p.y * s, p.x * s + p.y * c, p.z};
}
Vec3 divide(Vec3 p, Vec3 s) {
    return {s.x != 0 ? p.x / s.x : 0, s.y != 0 ? p.y / s.y : 0, s.z != 0 ? p.z / s.z : 0};
}
} // namespace

Transform* Transform::parent() const {
    GameObject* p = m_owner.parent();
    return p ? &p->transform() : nullptr;
}

size_t Transform::childCount() const {
    return m_owner.children().size();
}

Transform& Transform::child(size_t index) const {
    return m_owner.children().at(index)->transform();
}

Transform* Transform::findChild(std::string_view name) const {
    for (GameObject* c : m_owner.children()) {
        if (c->name() == name) {
            return &c->transform();
        }
    }
    return nullptr;
}

Vec3 Transform::transformPoint(Vec3 local) const {
    const Vec3 scaled{local.x * m_localScale.x, local.y * m_localScale.y, local.z * m_localScale.z};
    const Vec3 inParent = m_localPosition + rotateZ(scaled, m_localRotationZ);
    const Transform* p = parent();
    return p ? p->transformPoint(inParent) : inParent;
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    const Transform* p = parent();
    const Vec3 inParent = p ? p->inverseTransformPoint(world) : world;
    return divide(rotateZ(inParent - m_localPosition, -m_localRotationZ), m_localScale);
}

Vec3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->transformPoint(m_localPosition) : m_localPosition;
}

void Transform::setPosition(Vec3 world) {
    const Transform* p = parent();
    m_localPosition = p ? p->inverseTransformPoint(world) : world;
}

float Transform::rotationZ() const {
    const Transform* p = parent();
    return m_localRotationZ + (p ? p->rotationZ() : 0.0f);
}

Vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    if (!p) {
        return m_localScale;
    }
    const Vec3 ps = p->lossyScale();
    return {ps.x * m_localScale.x, ps.y * m_localScale.y, ps.z * m_localScale.z};
}

} // namespace engine
