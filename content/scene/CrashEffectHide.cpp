/*
 * Counts frame time while the effect shows and zeroes the count on hiding, so the next crash
 * starts afresh.
 */
#include "content/scene/CrashEffectHide.h"

#include "engine/base/Clock.h"
#include "engine/core/GameObject.h"

namespace content {

void CrashEffectHide::update() {
    if (m_body->activeSelf() || m_shown >= m_period) {
        m_shown = 0.0f;
        gameObject().setActive(false);
        return;
    }
    m_shown += engine::Clock::deltaTime();
}

} // namespace content
