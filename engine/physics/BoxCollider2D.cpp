/*
 * Computes a trigger box's world rectangle from its object's position and lossy scale, using
 * absolute sizes so that mirrored scales give no negative extents.
 */
#include "engine/physics/BoxCollider2D.h"

#include "engine/core/Transform.h"

#include <cmath>

namespace engine {

Rect BoxCollider2D::worldBounds() const {
    const Transform& t = transform();
    const Vec3 centre = t.position();
    const Vec3 scale = t.lossyScale();
    const float width = std::abs(m_size.x * scale.x);
    const float height = std::abs(m_size.y * scale.y);
    return {centre.x - width * 0.5f, centre.y - height * 0.5f, width, height};
}

} // namespace engine
