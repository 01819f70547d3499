/*
 * Releases bubbles from several parallel sequences while the map is shown and clears them away
 * when it closes.
 */
#include "game/levels/C_LevelBubble.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/levels/C_LevelBubbleItem.h"
#include "game/shell/C_Core.h"

namespace {
constexpr int kSpawnerCount = 3;
constexpr float kSpawnY = -1.144f;
constexpr float kSpawnZ = -3.0f;
constexpr float kPauseMin = 0.89f;
constexpr float kPauseMax = 1.44f;
} // namespace

void C_LevelBubble::f_ActiveOn() {
    gameObject().setActive(true);
    for (int i = 0; i < kSpawnerCount; ++i) {
        startSequence("PullBubbke", PullBubbke());
    }
}

void C_LevelBubble::f_ActiveOff() {
    // Spawning ends before the bubbles are collected, so none is added behind the cleanup.
    stopSequence("PullBubbke");
    // Drops the pointers left from the previous closing, whose bubbles have been destroyed.
    m_bubblesFound.clear();
    gameObject().getComponentsInChildren(m_bubblesFound);
    for (C_LevelBubbleItem* bubble : m_bubblesFound) {
        if (bubble->isActiveAndEnabled()) {
            world().destroy(bubble->gameObject());
        }
    }
    gameObject().setActive(false);
}

engine::Sequence C_LevelBubble::PullBubbke() {
    if (!mp_bubble) {
        engine::Log::error("level map bubbles: no bubble template");
        co_return;
    }
    while (gameObject().activeInHierarchy()) {
        // m_minX is the view's left edge, so the range spans the whole width.
        const float x = engine::Random::range(-C_Core::m_minX, C_Core::m_minX);
        // Comes before the first wait, so each spawner starts with a bubble instead of a pause.
        world().instantiate(mp_bubble, {x, kSpawnY, kSpawnZ}, &mh_trans->gameObject());
        co_await engine::WaitSeconds{engine::Random::range(kPauseMin, kPauseMax)};
    }
}
