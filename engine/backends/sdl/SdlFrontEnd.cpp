/*
 * Runs the game in an SDL window, one frame() call at a time. A frame polls events, updates the
 * layout and pause state, steps the world unless paused, draws, presents and sleeps out the rest.
 * A quit request, from the input or the game, leads to end(), after which frame() does nothing but
 * return false. The layout links the parts: it sets the game's screen size, the input mapping and
 * the area drawn to.
 */
#include "engine/backends/sdl/SdlFrontEnd.h"

#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/backends/FrameHooks.h"
#include "engine/backends/sdl/SdlImageCodec.h"
#include "engine/resources/Resources.h"
#include "engine/storage/SettingsStore.h"
#include "engine/world/World.h"

#include <algorithm>

namespace engine::sdl {

SdlFrontEnd::SdlFrontEnd(World& world, const WindowOptions& options)
    : m_world(world), m_window(world.identity(), options), m_renderer(m_window), m_input(world),
      m_audio(world) {
    m_world.resources().setImageDecoder(&SdlImageCodec::decodePng);
    // Gives the screen its size and the input its mapping before the first frame polls events.
    updateLayout();
}

SdlFrontEnd::~SdlFrontEnd() {
    end();
}

bool SdlFrontEnd::runFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        if (!frame()) {
            return false;
        }
    }
    return !m_ended;
}

bool SdlFrontEnd::frame() {
    if (m_ended) {
        return false;
    }
    // Taken before any work, so the wait at the end covers the whole frame.
    const uint64_t start = SDL_GetPerformanceCounter();
    if (m_hooks) {
        m_hooks->beginFrame();
    }
    // These events are mapped with the layout set in the frame before, as the new one follows
    // after polling.
    pollEvents();
    applySleepTimeout();
    updateLayout();
    setPaused(m_input.paused());
    // Tested before the step, so a closed window does not advance the world once more.
    if (m_input.quitRequested() || m_world.application().quitRequested()) {
        end();
        return false;
    }
    if (!m_paused) {
        m_world.step(m_timer.next(static_cast<double>(start) /
                                  static_cast<double>(SDL_GetPerformanceFrequency())));
    }
    draw();
    m_renderer.present();
    // The step may have asked to quit; its last picture has been presented by now, and the wait is
    // skipped.
    if (m_world.application().quitRequested()) {
        end();
        return false;
    }
    waitForNextFrame(start);
    return true;
}

void SdlFrontEnd::setHooks(FrameHooks* hooks) {
    m_hooks = hooks;
    // The input keeps its own pointer to the hooks, so both must change together or it would go on
    // calling removed ones.
    m_input.setHooks(hooks);
}

void SdlFrontEnd::pollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        m_input.handle(event);
    }
}

// The game area follows the window's drawable size and the hooks' banner strips; the
// game's screen is that area.
void SdlFrontEnd::updateLayout() {
    const SDL_Point drawable = m_renderer.outputSize();
    const PixelSize shape = m_world.identity().screen;
    m_box = m_hooks ? m_hooks->layout(shape, drawable.x, drawable.y)
                    : Letterbox(shape, drawable.x, drawable.y);
    m_world.screen().setSize(static_cast<float>(m_box.width()), static_cast<float>(m_box.height()));
    m_input.setMapping(m_window.size(), drawable, m_box);
}

// "Never sleep" keeps the screen saver off; any other time-out leaves it to the system.
void SdlFrontEnd::applySleepTimeout() {
    const int timeout = m_world.screen().sleepTimeout();
    // Called once per frame, but SDL is told only when the value changes.
    if (timeout == m_sleepTimeout) {
        return;
    }
    m_sleepTimeout = timeout;
    if (timeout == Screen::kNeverSleep) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

void SdlFrontEnd::draw() {
    m_renderer.draw(m_world, m_box, m_hooks);
}

void SdlFrontEnd::setPaused(bool paused) {
    // Also called once per frame; the work below is for the moment of change.
    if (paused == m_paused) {
        return;
    }
    m_paused = paused;
    m_world.application().setPaused(paused);
    m_audio.setPaused(paused);
    if (paused) {
        m_world.store().flush();
    } else {
        m_timer.restart();
    }
}

// Sleeps out what is left of the frame; nothing is left when vsync already waited.
void SdlFrontEnd::waitForNextFrame(uint64_t frameStart) {
    const double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) /
                           static_cast<double>(SDL_GetPerformanceFrequency());
    const double remaining = FrameTimer::kFrameTime - elapsed;
    // The cast drops fractions: 5.4 ms left sleeps 5 ms, and under 1 ms would come to zero.
    if (remaining > 0.001) {
        SDL_Delay(static_cast<Uint32>(remaining * 1000));
    }
}

// Can run twice, from a quitting frame and again from the destructor; the flag makes the second
// call do nothing.
void SdlFrontEnd::end() {
    if (m_ended) {
        return;
    }
    m_ended = true;
    m_audio.setPaused(true);
    m_world.store().flush();
}

bool SdlFrontEnd::saveScreenshot(const std::filesystem::path& file) {
    // Draws afresh, so the file shows the world as it stands now and not the last presented frame.
    draw();
    return m_renderer.saveScreenshot(file);
}

std::unique_ptr<Image> SdlFrontEnd::readPixels() {
    draw();
    return m_renderer.readPixels();
}

} // namespace engine::sdl
