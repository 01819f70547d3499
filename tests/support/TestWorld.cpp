/*
 * Builds a world on a headless front end and drives it frame by frame. Pointer calls are put to
 * the world's pointer and followed by a single step, so the game sees them in that frame.
 */
#include "tests/support/TestWorld.h"

#include "content/GameIdentity.h"
#include "engine/base/Clock.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/base/ProcessStatics.h"
#include "engine/base/Random.h"
#include "engine/input/Pointer.h"

namespace testing_support {

engine::WorldOptions gameWorldOptions(std::unique_ptr<engine::SettingsStore> store) {
    return {.store = std::move(store), .identity = content::gameIdentity()};
}

TestWorld::TestWorld(engine::WorldOptions options) {
    // Comes before the world is built, so that it starts from the reset statics.
    engine::ProcessStatics::startFresh(12345);
    engine::Log::setEchoToStderr(false);
    m_world = std::make_unique<engine::World>(std::move(options));
    m_frontEnd = std::make_unique<engine::headless::HeadlessFrontEnd>(*m_world);
}

TestWorld::~TestWorld() {
    // The front end was built on the world, so it goes first.
    m_frontEnd.reset();
    m_world.reset();
    engine::MainThreadQueue::clear();
}

void TestWorld::step(int frames, float deltaTime) {
    for (int i = 0; i < frames; ++i) {
        m_frontEnd->frame(deltaTime);
    }
}

void TestWorld::stepSeconds(float seconds, float deltaTime) {
    const double end = engine::Clock::timeExact() + seconds;
    while (engine::Clock::timeExact() < end) {
        m_frontEnd->frame(deltaTime);
    }
}

void TestWorld::pressAt(engine::Vec2 screenPoint) {
    // Kept so that releasePointer lets go at the point that was pressed.
    m_pointer = screenPoint;
    m_world->pointer().press(screenPoint);
    step();
}

void TestWorld::releasePointer() {
    m_world->pointer().release(m_pointer);
    step();
}

void TestWorld::tapAt(engine::Vec2 screenPoint) {
    pressAt(screenPoint);
    releasePointer();
}

} // namespace testing_support
