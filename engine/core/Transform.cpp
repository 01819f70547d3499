#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

namespace engine {
namespace {
struct Turn {
    float c = 1, s = 0;
};
Turn turnOf(float degrees) {
    if (degrees == 0.0f) {
        return {};
    }
    return {std::cos(degrees * kDegToRad), std::sin(degrees * kDegToRad)};
}
float reciprocal(float v) {
    return v != 0 ? 1.0f / v : 0.0f;
}
} // namespace

Vec3 Transform::Affine::apply(Vec3 p) const {
    return {xx * p.x + xy * p.y + t.x, yx * p.x + yy * p.y + t.y, zz * p.z + t.z};
}

// The mapping that applies this one first and `outer` after it.
Transform::Affine Transform::Affine::then(const Affine& outer) const {
    Affine r;
    r.xx = outer.xx * xx + outer.xy * yx;
    r.xy = outer.xx * xy + outer.xy * yy;
    r.yx = outer.yx * xx + outer.yy * yx;
    r.yy = outer.yx * xy + outer.yy * yy;
    r.zz = outer.zz * zz;
    r.t = outer.apply(t);
    return r;
}

Transform* Transform::parent() const {
    GameObject* p = m_owner.parent();
    return p ? &p->transform() : nullptr;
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

void Transform::setLocalPosition(Vec3 p) {
    if (m_localPosition == p) {
        return; // the cached world values still hold
    }
    m_localPosition = p;
    markStale();
}

void Transform::setLocalRotationZ(float degrees) {
    if (m_localRotationZ == degrees) {
        return; // the cached world values still hold
    }
    m_localRotationZ = degrees;
    markStale();
}

void Transform::setLocalScale(Vec3 s) {
    if (m_localScale == s) {
        return; // the cached world values still hold
    }
    m_localScale = s;
    markStale();
}

// A stale transform has only stale transforms below it, so a stale one stops the walk;
// so does one none of whose children was refreshed since its children were last marked.
void Transform::markStale() {
    if (m_worldStale) {
        return;
    }
    m_worldStale = true;
    m_inverseStale = true;
    if (!m_freshBelow) {
        return;
    }
    m_freshBelow = false;
    for (GameObject* c : m_owner.children()) {
        c->transform().markStale();
    }
}

// Scale, then turn, then move: a local point in the parent's space.
Transform::Affine Transform::local() const {
    const Turn turn = turnOf(m_localRotationZ);
    Affine a;
    a.xx = turn.c * m_localScale.x;
    a.xy = -turn.s * m_localScale.y;
    a.yx = turn.s * m_localScale.x;
    a.yy = turn.c * m_localScale.y;
    a.zz = m_localScale.z;
    a.t = m_localPosition;
    return a;
}

// Back from the parent's space; an axis scaled to zero maps to zero.
Transform::Affine Transform::localInverse() const {
    const Turn turn = turnOf(m_localRotationZ);
    const Vec3 inv{reciprocal(m_localScale.x), reciprocal(m_localScale.y),
                   reciprocal(m_localScale.z)};
    Affine a;
    a.xx = turn.c * inv.x;
    a.xy = turn.s * inv.x;
    a.yx = -turn.s * inv.y;
    a.yy = turn.c * inv.y;
    a.zz = inv.z;
    const Vec3 shift = a.apply(m_localPosition);
    a.t = {-shift.x, -shift.y, -shift.z};
    return a;
}

const Transform::World& Transform::refreshWorld() const {
    const Transform* p = parent();
    if (p) {
        const World& pw = p->world();
        p->m_freshBelow = true;
        m_world.toWorld = local().then(pw.toWorld);
        m_world.lossyScale = {pw.lossyScale.x * m_localScale.x, pw.lossyScale.y * m_localScale.y,
                              pw.lossyScale.z * m_localScale.z};
        m_world.rotationZ = m_localRotationZ + pw.rotationZ;
    } else {
        m_world = {local(), m_localScale, m_localRotationZ};
    }
    m_worldStale = false;
    return m_world;
}

const Transform::Affine& Transform::fromWorld() const {
    if (m_inverseStale) {
        world(); // a fresh world mapping means the parents' inverses can be rebuilt too
        const Transform* p = parent();
        m_fromWorld = p ? p->fromWorld().then(localInverse()) : localInverse();
        m_inverseStale = false;
    }
    return m_fromWorld;
}

Vec3 Transform::transformPoint(Vec3 local) const {
    return world().toWorld.apply(local);
}

Transform::PlaneMapping Transform::planeToWorld() const {
    const Affine& a = world().toWorld;
    return {a.xx, a.xy, a.yx, a.yy, a.t.x, a.t.y};
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    return fromWorld().apply(world);
}

Vec3 Transform::position() const {
    return world().toWorld.t;
}

void Transform::setPosition(Vec3 world) {
    const Transform* p = parent();
    setLocalPosition(p ? p->inverseTransformPoint(world) : world);
}

// The sums and the mapping of the local position are the ones refreshWorld would store.
float Transform::rotationZ() const {
    if (!m_worldStale) {
        return m_world.rotationZ;
    }
    const Transform* p = parent();
    return p ? m_localRotationZ + p->rotationZ() : m_localRotationZ;
}

void Transform::translate(Vec3 delta) {
    if (!m_worldStale) {
        setPosition(m_world.toWorld.t + delta);
        return;
    }
    const Transform* p = parent();
    setPosition((p ? p->transformPoint(m_localPosition) : m_localPosition) + delta);
}

Vec3 Transform::lossyScale() const {
    return world().lossyScale;
}

} // namespace engine
