#pragma once
// Test harness: a fresh process state and a world on the headless backend, stepped
// with a fixed frame time, with pointer presses at screen or world points.
#include "engine/backends/headless/HeadlessFrontEnd.h"
#include "engine/base/Log.h"
#include "engine/world/World.h"

#include <gtest/gtest.h>

#include <memory>

namespace testing_support {

// The game's identity and an in-memory store.
engine::WorldOptions gameWorldOptions(std::unique_ptr<engine::SettingsStore> store = nullptr);

class TestWorld {
public:
    explicit TestWorld(engine::WorldOptions options = gameWorldOptions());
    ~TestWorld();

    engine::World& world() { return *m_world; }
    engine::World* operator->() { return m_world.get(); }
    engine::headless::HeadlessFrontEnd& frontEnd() { return *m_frontEnd; }

    // Steps n frames of the fixed frame time (1/60 s unless given).
    void step(int frames = 1, float deltaTime = 1.0f / 60.0f);
    // Steps until the game time has advanced by at least `seconds`.
    void stepSeconds(float seconds, float deltaTime = 1.0f / 60.0f);
    // Presses down in the next frame at a screen point (pixels, origin bottom left).
    void pressAt(engine::Vec2 screenPoint);
    void releasePointer();
    // Press, one frame held, release, one frame.
    void tapAt(engine::Vec2 screenPoint);

private:
    std::unique_ptr<engine::World> m_world;
    std::unique_ptr<engine::headless::HeadlessFrontEnd> m_frontEnd;
    engine::Vec2 m_pointer{};
};

} // namespace testing_support
