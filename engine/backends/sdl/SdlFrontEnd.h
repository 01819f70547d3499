#pragma once
// The game in a desktop window: ties the window, renderer, input and sound to a world and
// runs its frames at 60 per second (vsync where the renderer has it), each stepping the
// world by the time since the last frame, at most 1/3 s. While the window is unfocused or
// minimised the game pauses: the world does not step, the sound stops and the settings
// store is written. Closing the window or the game asking to quit ends the run, with the
// store written. The screen saver is kept off while the game asks the screen never to
// sleep. Frame hooks may add to each frame: see their header.
#include "engine/backends/FrontEnd.h"
#include "engine/backends/sdl/SdlAudio.h"
#include "engine/backends/sdl/SdlInput.h"
#include "engine/backends/sdl/SdlRenderer.h"
#include "engine/backends/sdl/SdlWindow.h"
#include "engine/base/FrameTimer.h"
#include "engine/render/Letterbox.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

namespace engine {
class World;
}

namespace engine::sdl {

class SdlFrontEnd : public FrontEnd {
public:
    // Opens the window (std::runtime_error when it cannot) and installs the PNG decoder
    // and the sound on the world, which must outlive the front end.
    explicit SdlFrontEnd(World& world, const WindowOptions& options = {});
    ~SdlFrontEnd() override;
    SdlFrontEnd(const SdlFrontEnd&) = delete;
    SdlFrontEnd& operator=(const SdlFrontEnd&) = delete;

    // At most `frames` frames; false once the run has ended.
    bool runFrames(int frames);
    // One frame: events, a step unless paused, drawing; false once the run has ended.
    bool frame() override;
    bool ended() const override { return m_ended; }
    bool paused() const override { return m_paused; }
    void setHooks(FrameHooks* hooks) override;
    void letGo() override { m_input.letGo(); }

    // Draws the current frame again and writes it to a PNG file.
    bool saveScreenshot(const std::filesystem::path& file);
    // Draws the current frame again and reads it back, rows from the top.
    std::unique_ptr<Image> readPixels();

    SdlWindow& window() { return m_window; }
    SdlRenderer& renderer() { return m_renderer; }
    SdlAudio& audio() { return m_audio; }
    const Letterbox& letterbox() const { return m_box; }

    // Sleeps out what is left of a frame that began at that performance-counter value
    // (the pacing of frame() after its present).
    static void waitForNextFrame(uint64_t frameStart);

private:
    void updateLayout();
    void pollEvents();
    void setPaused(bool paused);
    void applySleepTimeout();
    void draw();
    void end();

    World& m_world;
    SdlWindow m_window;
    SdlRenderer m_renderer;
    SdlInput m_input;
    SdlAudio m_audio;
    Letterbox m_box;
    FrameHooks* m_hooks = nullptr;
    bool m_paused = false;
    std::optional<int> m_sleepTimeout; // as last applied to the screen saver
    bool m_ended = false;
    FrameTimer m_timer;
};

} // namespace engine::sdl
