#pragma once
// The game in a browser page: ties the canvas's WebGL renderer, the touch and mouse input,
// the sound and the page's storage to a world and runs its frames on the browser's animation
// frames, each stepping the world by the time since the last one, at most 1/3 s, in the desktop's
// order (input, layout, pause, step, drawing). The canvas fills the viewport at the
// device's pixel ratio, the 9:16 game area letterboxed in the part of it clear of the
// screen's notch and home bar, and follows resizes. A hidden page, a page holding the game
// still (a phone held sideways) or a lost WebGL context pauses the game like an unfocused
// window and writes the settings store; the game
// asking to quit ends the run, with the store written and the goodbye screen shown. Frame
// hooks may add to each frame: see their header.
#include "engine/backends/FrontEnd.h"
#include "engine/backends/web/WebAudio.h"
#include "engine/backends/web/WebInput.h"
#include "engine/backends/web/WebRenderer.h"
#include "engine/base/FrameTimer.h"
#include "engine/render/Letterbox.h"

#include <functional>
#include <string>

namespace engine {
class World;
}

namespace engine::web {

class WebFrontEnd : public FrontEnd {
public:
    WebFrontEnd(World& world, const std::string& canvas, const std::string& fontFile);
    ~WebFrontEnd() override;
    WebFrontEnd(const WebFrontEnd&) = delete;
    WebFrontEnd& operator=(const WebFrontEnd&) = delete;

    // Called before every frame's step (the autopilot pushes its presses there).
    void setBeforeStep(std::function<void()> beforeStep) { m_beforeStep = std::move(beforeStep); }
    void setHooks(FrameHooks* hooks) override;
    void letGo() override { m_input.letGo(); }
    // Runs frames on the browser's animation frames until the run ends; returns at once.
    void start();
    // One frame; false once the run has ended.
    bool frame() override;

    bool ended() const override { return m_ended; }
    bool paused() const override { return m_paused; }
    long frames() const { return m_frames; }
    // Milliseconds of the last frame's step and drawing.
    double frameWork() const { return m_frameWork; }
    const Letterbox& letterbox() const { return m_box; }
    WebRenderer& renderer() { return m_renderer; }

private:
    void updateLayout();
    bool heldStill() const;
    void setPaused(bool paused);
    void end();

    World& m_world;
    std::string m_canvas;
    WebRenderer m_renderer;
    WebInput m_input;
    WebAudio m_audio;
    Letterbox m_box;
    std::function<void()> m_beforeStep;
    FrameHooks* m_hooks = nullptr;
    bool m_paused = false;
    bool m_ended = false;
    FrameTimer m_timer;
    long m_frames = 0;
    double m_frameWork = 0;
};

} // namespace engine::web
