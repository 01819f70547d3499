#include "engine/backends/web/WebFrontEnd.h"

#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/backends/FrameHooks.h"
#include "engine/backends/web/WebDevice.h"
#include "engine/backends/web/WebImageCodec.h"
#include "engine/backends/web/WebPage.h"
#include "engine/resources/Resources.h"
#include "engine/storage/SettingsStore.h"
#include "engine/world/World.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

namespace engine::web {
namespace {
// Of each frame, what making the sounds ahead may take: all of them are made within
// about half a second of the start on a phone.
constexpr double kSoundMakingMs = 3.0;
} // namespace

WebFrontEnd::WebFrontEnd(World& world, const std::string& canvas, const std::string& fontFile)
    : m_world(world), m_canvas(canvas), m_renderer(canvas, fontFile), m_input(world, canvas),
      m_audio(world) {
    m_world.resources().setImageDecoder(&WebImageCodec::decodePng);
    // A hidden page gets no animation frames: the pause and the flush come with the event.
    emscripten_set_visibilitychange_callback(
        this, true, [](int, const EmscriptenVisibilityChangeEvent* event, void* self) -> int {
            auto* frontEnd = static_cast<WebFrontEnd*>(self);
            frontEnd->setPaused(event->hidden != 0 || frontEnd->heldStill());
            return 0;
        });
    // A page being closed may never be shown again: what is unsaved is written now.
    emscripten_set_beforeunload_callback(this, [](int, const void*, void* self) -> const char* {
        static_cast<WebFrontEnd*>(self)->m_world.store().flush();
        return nullptr;
    });
    updateLayout();
}

WebFrontEnd::~WebFrontEnd() {
    emscripten_set_visibilitychange_callback(nullptr, true, nullptr);
    emscripten_set_beforeunload_callback(nullptr, nullptr);
    end();
}

void WebFrontEnd::setHooks(FrameHooks* hooks) {
    m_hooks = hooks;
    m_input.setHooks(hooks);
    updateLayout();
}

void WebFrontEnd::start() {
    emscripten_set_main_loop_arg(
        [](void* self) {
            if (!static_cast<WebFrontEnd*>(self)->frame()) {
                emscripten_cancel_main_loop();
            }
        },
        this, 0, false);
}

bool WebFrontEnd::frame() {
    if (m_ended) {
        return false;
    }
    const double start = emscripten_get_now();
    if (m_hooks) {
        m_hooks->beginFrame();
    }
    updateLayout();
    setPaused(WebPage::hidden() || heldStill());
    if (m_world.application().quitRequested()) {
        end();
        return false;
    }
    if (!m_paused) {
        if (m_beforeStep) {
            m_beforeStep();
        }
        m_world.step(m_timer.next(start / 1000.0));
    }
    m_renderer.draw(m_world, m_box, m_hooks);
    m_frameWork = emscripten_get_now() - start;
    // The first frame is shown at once; the sounds are made over the frames after it.
    if (m_frames > 0) {
        m_audio.prepare(kSoundMakingMs);
    }
    ++m_frames;
    if (m_world.application().quitRequested()) {
        end();
        return false;
    }
    return true;
}

bool WebFrontEnd::heldStill() const {
    return WebDevice::held() || m_renderer.lost();
}

// The canvas follows the viewport at the device's pixel ratio; the game's screen is the
// letterboxed area in the part of it clear of the screen's notch and home bar, between the
// hooks' banner strips.
void WebFrontEnd::updateLayout() {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(m_canvas.c_str(), &cssWidth, &cssHeight);
    const double ratio = WebPage::pixelRatio();
    const int width = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
    const int height = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
    int current[2] = {0, 0};
    emscripten_get_canvas_element_size(m_canvas.c_str(), &current[0], &current[1]);
    if (current[0] != width || current[1] != height) {
        emscripten_set_canvas_element_size(m_canvas.c_str(), width, height);
    }
    const SafeInsets insets = WebDevice::insets();
    const auto pixels = [ratio](double css) {
        return std::max(0, static_cast<int>(std::lround(css * ratio)));
    };
    const int left = pixels(insets.left), top = pixels(insets.top);
    const int clearWidth = std::max(1, width - left - pixels(insets.right));
    const int clearHeight = std::max(1, height - top - pixels(insets.bottom));
    const PixelSize shape = m_world.identity().screen;
    m_box = (m_hooks ? m_hooks->layout(shape, clearWidth, clearHeight)
                     : Letterbox(shape, clearWidth, clearHeight))
                .placedIn(width, height, left, top);
    m_world.screen().setSize(static_cast<float>(m_box.width()), static_cast<float>(m_box.height()));
    m_input.setMapping(ratio, m_box);
}

void WebFrontEnd::setPaused(bool paused) {
    if (paused == m_paused) {
        return;
    }
    m_paused = paused;
    m_world.application().setPaused(paused);
    m_audio.setPaused(paused);
    if (paused) {
        m_input.letGo();
        m_world.store().flush();
    } else {
        m_timer.restart();
    }
}

void WebFrontEnd::end() {
    if (m_ended) {
        return;
    }
    m_ended = true;
    m_audio.setPaused(true);
    m_world.store().flush();
    WebPage::goodbye();
}

} // namespace engine::web
