#include "app/desktop/DesktopServices.h"

#include "app/desktop/SdlControlKey.h"
#include "app/desktop/SdlMessageBox.h"
#include "app/desktop/SdlUrlOpener.h"
#include "engine/backends/sdl/SdlApp.h"
#include "engine/base/Clock.h"
#include "platform/host/DesktopHost.h"

#include <memory>

namespace app::desktop {

using overlay::DialogRequest;
using overlay::OverlayDialogPresenter;

DesktopServices::DesktopServices(engine::World& world, engine::sdl::SdlApp& app)
    : DesktopServices(world, app, [&app](const DialogRequest& request) {
          return SdlMessageBox::ask(app.window().handle(), request);
      }) {}

DesktopServices::DesktopServices(engine::World& world, engine::sdl::SdlApp& app,
                                 OverlayDialogPresenter::Ask ask)
    : m_app(app), m_keys(world) {
    auto askThenLetGo = [&app, ask = std::move(ask)](const DialogRequest& request) {
        const std::optional<int> answer = ask(request);
        // A box takes the mouse and keys: their releases went to it, not to the game.
        app.input().releaseAll();
        return answer;
    };
    platform::host::DesktopHost::setPresenter(std::make_unique<OverlayDialogPresenter>(
        std::move(askThenLetGo), m_overlays.dialogs(), m_overlays.toasts()));
    platform::url::UrlOpener::install(std::make_unique<SdlUrlOpener>());
    m_app.setHooks(this);
}

DesktopServices::~DesktopServices() {
    m_app.setHooks(nullptr);
    platform::host::DesktopHost::setPresenter(nullptr);
}

void DesktopServices::beginFrame() {
    m_keys.beginFrame();
    if (m_overlays.update(engine::Clock::time())) {
        // The game lets go of whatever it held when the dialog or ad came up.
        m_app.input().releaseAll();
    }
}

// While a dialog or a full-screen ad is up it takes every press and key; otherwise a
// press on a banner is the banner's.
bool DesktopServices::filterEvent(const SDL_Event& event) {
    const bool covered = m_overlays.covering();
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button != SDL_BUTTON_LEFT || event.button.which == SDL_TOUCH_MOUSEID) {
            return covered;
        }
        return pressAt({static_cast<float>(event.button.x), static_cast<float>(event.button.y)}) ||
               covered;
    case SDL_FINGERDOWN: {
        const SDL_Point size = m_app.window().size();
        return pressAt({event.tfinger.x * static_cast<float>(size.x),
                        event.tfinger.y * static_cast<float>(size.y)}) ||
               covered;
    }
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
        return covered;
    case SDL_KEYDOWN:
        keyDown(event.key);
        return covered;
    case SDL_KEYUP:
        keyUp(event.key); // a key held before the dialog or ad came up is let go
        return covered;
    default:
        return false;
    }
}

// A control key going down: a covering dialog or ad takes it, else the keyboard controls
// do; auto-repeats and other keys are left out.
void DesktopServices::keyDown(const SDL_KeyboardEvent& key) {
    const std::optional<ControlKey> control = controlKey(key.keysym.sym);
    if (key.repeat != 0 || !control) {
        return;
    }
    if (m_overlays.covering()) {
        m_overlays.key(*control);
    } else {
        m_keys.handleKey(*control, true);
    }
}

void DesktopServices::keyUp(const SDL_KeyboardEvent& key) {
    if (const std::optional<ControlKey> control = controlKey(key.keysym.sym)) {
        m_keys.handleKey(*control, false);
    }
}

// A press on an overlay, at a window point.
bool DesktopServices::pressAt(engine::Vec2 windowPoint) {
    const engine::Letterbox& box = m_app.letterbox();
    return m_overlays.press(box.toDrawable(m_app.input().toScreen(windowPoint)), box,
                            engine::Clock::time());
}

engine::Letterbox DesktopServices::layout(engine::PixelSize shape, int drawableWidth,
                                          int drawableHeight) {
    return overlay::GameOverlays::layout(shape, drawableWidth, drawableHeight);
}

void DesktopServices::drawOverlay(engine::OverlayCanvas& canvas, const engine::Letterbox& box) {
    m_overlays.drawOverlay(canvas, box, engine::Clock::time());
}

void DesktopServices::drawOnWindow(engine::OverlayCanvas& canvas, const engine::Letterbox& box) {
    overlay::GameOverlays::drawOnWindow(canvas, box);
}

} // namespace app::desktop
