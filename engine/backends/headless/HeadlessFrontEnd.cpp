/*
 * Runs a world without a window behind the front end interface. The frame calls meet in
 * frame(deltaTime), which calls the hooks, steps the world and counts; run() repeats it until the
 * quit request or the limit.
 */
#include "engine/backends/headless/HeadlessFrontEnd.h"

#include "engine/app/Application.h"
#include "engine/audio/AudioSystem.h"
#include "engine/backends/FrameHooks.h"
#include "engine/input/Pointer.h"
#include "engine/world/World.h"

#include <memory>

namespace engine::headless {

HeadlessFrontEnd::HeadlessFrontEnd(World& world, float frameTime)
    : m_world(world), m_frameTime(frameTime) {
    auto mixer = std::make_unique<HeadlessMixer>();
    // Kept as a plain pointer because the next line gives the ownership away.
    m_mixer = mixer.get();
    m_world.audio().setMixer(std::move(mixer));
}

bool HeadlessFrontEnd::run(long limit) {
    for (long done = 0; done < limit && !ended(); ++done) {
        frame();
    }
    return !ended();
}

bool HeadlessFrontEnd::frame() {
    return frame(m_frameTime);
}

bool HeadlessFrontEnd::frame(float deltaTime) {
    // Comes before the step, so what the hooks do here can still affect this frame.
    if (m_hooks) {
        m_hooks->beginFrame();
    }
    m_world.step(deltaTime);
    ++m_frames;
    return !ended();
}

bool HeadlessFrontEnd::ended() const {
    return m_world.application().quitRequested();
}

void HeadlessFrontEnd::letGo() {
    m_world.pointer().letGo();
}

} // namespace engine::headless
