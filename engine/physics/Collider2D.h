#pragma once
// Base of the 2D trigger boxes. Two colliders whose world boxes start to overlap make a
// contact, reported to the components of both objects (see TriggerSystem), when at least
// one of them is a trigger; there is no solid-body response, so colliders are triggers
// unless told otherwise.
#include "engine/base/Math.h"
#include "engine/core/Component.h"

#include <cstdint>

namespace engine {

class Collider2D : public Component {
public:
    Collider2D();
    ~Collider2D() override;

    bool isTrigger() const { return m_isTrigger; }
    void setTrigger(bool trigger) { m_isTrigger = trigger; }

    // The world rectangle that contacts are tested with.
    virtual Rect worldBounds() const = 0;
    // Creation serial among the world's trigger boxes.
    uint64_t triggerId() const { return m_triggerId; }

protected:
    void activityChanged() override;

private:
    bool m_isTrigger = true;
    uint64_t m_triggerId;
};

} // namespace engine
