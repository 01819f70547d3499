#pragma once
// A 2D trigger box centred on its object: its size in the object's local units, scaled by
// its lossy scale; axis-aligned in the world whatever the rotation.
#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    Vec2 size() const { return m_size; }
    void setSize(Vec2 size) { m_size = size; }

    Rect worldBounds() const override;

private:
    Vec2 m_size{1, 1};
};

} // namespace engine
