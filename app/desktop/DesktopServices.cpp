#include "app/desktop/DesktopServices.h"

#include "app/desktop/SdlControlKey.h"
#include "app/desktop/SdlMessageBox.h"
#include "app/desktop/SdlUrlOpener.h"
#include "engine/backends/sdl/SdlApp.h"
#include "engine/core/Clock.h"
#include "platform/host/DesktopHost.h"

#include <memory>

namespace app::desktop {

DesktopServices::DesktopServices(engine::World& world, engine::sdl::SdlApp& app)
    : DesktopServices(world, app, [&app](const DialogRequest& request) {
          return SdlMessageBox::ask(app.window().handle(), request);
      }) {}

DesktopServices::DesktopServices(engine::World& world, engine::sdl::SdlApp& app,
                                 SdlDialogPresenter::Ask ask)
    : m_app(app), m_keys(world) {
    auto askThenLetGo = [&app, ask = std::move(ask)](const DialogRequest& request) {
        const std::optional<int> answer = ask(request);
        // A box takes the mouse and keys: their releases went to it, not to the game.
        app.input().releaseAll();
        return answer;
    };
    platform::host::DesktopHost::setPresenter(
        std::make_unique<SdlDialogPresenter>(std::move(askThenLetGo), m_dialogs, m_toasts));
    platform::url::UrlOpener::install(std::make_unique<SdlUrlOpener>());
    m_app.setHooks(this);
}

DesktopServices::~DesktopServices() {
    m_app.setHooks(nullptr);
    platform::host::DesktopHost::setPresenter(nullptr);
}

void DesktopServices::beginFrame() {
    m_keys.beginFrame();
    const bool adCameUp = m_ads.update(engine::Clock::time());
    if (m_dialogs.update() || adCameUp) {
        // The game lets go of whatever it held when the dialog or ad came up.
        m_app.input().releaseAll();
    }
}

bool DesktopServices::filterEvent(const SDL_Event& event) {
    if (m_dialogs.up()) {
        return dialogEvent(event);
    }
    const bool covered = AdOverlay::fullScreenUp();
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
        if (!covered) {
            keyEvent(event.key);
        }
        return covered;
    case SDL_KEYUP:
        keyEvent(event.key); // a key held before the ad came up is let go
        return covered;
    default:
        return false;
    }
}

// The game's own dialog takes every press and key while it is up.
bool DesktopServices::dialogEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
            m_dialogs.press(areaPoint(
                {static_cast<float>(event.button.x), static_cast<float>(event.button.y)}));
        }
        return true;
    case SDL_FINGERDOWN: {
        const SDL_Point size = m_app.window().size();
        m_dialogs.press(areaPoint({event.tfinger.x * static_cast<float>(size.x),
                                   event.tfinger.y * static_cast<float>(size.y)}));
        return true;
    }
    case SDL_KEYDOWN:
        if (event.key.repeat == 0) {
            m_dialogs.key(event.key.keysym.sym);
        }
        return true;
    case SDL_KEYUP:
        keyEvent(event.key); // a key held before the dialog came up is let go
        return true;
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
        return true;
    default:
        return false;
    }
}

// A control key for the keyboard controls; its auto-repeats and other keys are left out.
void DesktopServices::keyEvent(const SDL_KeyboardEvent& event) {
    const std::optional<ControlKey> key = controlKey(event.keysym.sym);
    if (key && event.repeat == 0) {
        m_keys.handleKey(*key, event.state == SDL_PRESSED);
    }
}

engine::Vec2 DesktopServices::areaPoint(engine::Vec2 windowPoint) const {
    return m_app.letterbox().toArea(m_app.input().toScreen(windowPoint));
}

// A press on an ad, at a window point.
bool DesktopServices::pressAt(engine::Vec2 windowPoint) {
    const engine::Letterbox& box = m_app.letterbox();
    return m_ads.press(box.toDrawable(m_app.input().toScreen(windowPoint)), box,
                       engine::Clock::time());
}

engine::Letterbox DesktopServices::layout(engine::PixelSize shape, int drawableWidth,
                                          int drawableHeight) {
    return AdOverlay::layout(shape, drawableWidth, drawableHeight);
}

void DesktopServices::drawOverlay(engine::sdl::SdlRenderer& renderer,
                                  const engine::Letterbox& box) {
    const float now = engine::Clock::time();
    m_ads.drawFullScreen(renderer, box, now);
    m_toasts.draw(renderer, box, now);
    m_dialogs.draw(renderer, box);
}

void DesktopServices::drawOnWindow(engine::sdl::SdlRenderer& renderer,
                                   const engine::Letterbox& box) {
    AdOverlay::drawBanners(renderer, box);
}

} // namespace app::desktop
