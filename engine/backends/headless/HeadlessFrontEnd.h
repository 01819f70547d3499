#pragma once
// The game without a window, for tests and simulation: installs the recording
// HeadlessMixer on a world and steps it with a fixed frame time, counting the frames.
// A run ends when the game asks to quit or at a frame limit (by default the frames of
// kLongestRun seconds of game time). It never pauses; its hooks get their start of frame.
#include "engine/backends/FrontEnd.h"
#include "engine/backends/headless/HeadlessMixer.h"

namespace engine {
class World;
}

namespace engine::headless {

class HeadlessFrontEnd : public FrontEnd {
public:
    static constexpr float kFrameTime = 1.0f / 60.0f;
    // Game time a run without a frame limit of its own lasts at most.
    static constexpr float kLongestRun = 10.0f * 60.0f;

    // The world must outlive the front end.
    explicit HeadlessFrontEnd(World& world, float frameTime = kFrameTime);
    HeadlessFrontEnd(const HeadlessFrontEnd&) = delete;
    HeadlessFrontEnd& operator=(const HeadlessFrontEnd&) = delete;

    // Frames until the game quits, at most `limit`; false when the game quit.
    bool run(long limit = defaultFrameLimit());
    // One step of the frame time, also after the game asked to quit; false once it has.
    bool frame() override;
    // One step of another length (a test's uneven frames).
    bool frame(float deltaTime);
    bool ended() const override;
    bool paused() const override { return false; }
    void setHooks(FrameHooks* hooks) override { m_hooks = hooks; }
    void letGo() override;

    long frames() const { return m_frames; }
    HeadlessMixer& mixer() { return *m_mixer; }
    // The frames of kLongestRun seconds at the default frame time.
    static constexpr long defaultFrameLimit() {
        return static_cast<long>(kLongestRun / kFrameTime);
    }

private:
    World& m_world;
    float m_frameTime;
    HeadlessMixer* m_mixer; // owned by the world's audio system
    FrameHooks* m_hooks = nullptr;
    long m_frames = 0;
};

} // namespace engine::headless
