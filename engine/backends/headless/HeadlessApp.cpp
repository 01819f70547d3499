/*
 * Steps a world without a window: the constructor gives it a recording mixer, and run() and both
 * frame() calls end in the same step and frame count.
 */
#include "engine/backends/headless/HeadlessApp.h"

#include "engine/app/Application.h"
#include "engine/audio/AudioSystem.h"
#include "engine/world/World.h"

#include <memory>

namespace engine::headless {

HeadlessApp::HeadlessApp(World& world, float frameTime) : m_world(world), m_frameTime(frameTime) {
    auto mixer = std::make_unique<HeadlessMixer>();
    // Taken before the move, which leaves the unique_ptr empty.
    m_mixer = mixer.get();
    m_world.audio().setMixer(std::move(mixer));
}

bool HeadlessApp::run(long limit) {
    // Tests for quitting before each step, so a world that already quit is not stepped.
    for (long done = 0; done < limit && !ended(); ++done) {
        frame();
    }
    return !ended();
}

bool HeadlessApp::frame() {
    return frame(m_frameTime);
}

bool HeadlessApp::frame(float deltaTime) {
    m_world.step(deltaTime);
    ++m_frames;
    return !ended();
}

bool HeadlessApp::ended() const {
    return m_world.application().quitRequested();
}

} // namespace engine::headless
