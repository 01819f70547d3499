#pragma once
// A 2D trigger box: size and offset in the object's local units, scaled by its lossy
// scale; axis-aligned in the world whatever the rotation.
#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    Vec2 size() const { return m_size; }
    void setSize(Vec2 size) { m_size = size; }
    Vec2 offset() const { return m_offset; }
    void setOffset(Vec2 offset) { m_offset = offset; }

    Rect worldBounds() const override;

private:
    Vec2 m_size{1, 1};
    Vec2 m_offset{};
};

} // namespace engine
