#pragma once
// Everything a window run adds to the game on top of the window itself: the host side's
// dialogs as real message boxes (or, where the system has none, as the game's own dialog)
// and its toasts drawn over the game, the ads on screen as
// overlays the player closes or clicks (taking the input while one covers the screen) and
// the banners in strips of their own beside the game area,
// the keyboard controls (Space / Enter on the race's touch area, Escape on the visible
// back or quit button) and URLs opened through SDL.
//
// Make one right after the window is open and keep it while the window runs; it must
// go before the app does:
//
//     engine::sdl::SdlApp app(world);
//     app::desktop::DesktopServices services(world, app);
//     app.run();
//
// Making it installs the dialog presenter on the desktop host, the URL opener and the
// app's frame hooks; destroying it removes the hooks and the presenter (the host falls
// back to its headless presenter). The URL opener stays.
#include "app/KeyboardControls.h"
#include "app/desktop/AdOverlay.h"
#include "app/desktop/DialogOverlay.h"
#include "app/desktop/SdlDialogPresenter.h"
#include "app/desktop/ToastOverlay.h"
#include "engine/backends/sdl/SdlFrameHooks.h"

namespace engine {
class World;
}

namespace engine::sdl {
class SdlApp;
}

namespace app::desktop {

class DesktopServices : public engine::sdl::SdlFrameHooks {
public:
    // Dialogs as SDL message boxes over the app's window.
    DesktopServices(engine::World& world, engine::sdl::SdlApp& app);
    // Dialogs put before the player by `ask` (tests and scripted runs choose the answers;
    // SdlMessageBox::ask shows the real box); what it cannot show (an empty answer) the
    // game's own dialog overlay shows. The game lets go of the pointer and keys once a
    // box is answered, and when its own dialog comes up.
    DesktopServices(engine::World& world, engine::sdl::SdlApp& app, SdlDialogPresenter::Ask ask);
    ~DesktopServices() override;
    DesktopServices(const DesktopServices&) = delete;
    DesktopServices& operator=(const DesktopServices&) = delete;

    void beginFrame() override;
    bool filterEvent(const SDL_Event& event) override;
    engine::Letterbox layout(engine::PixelSize shape, int drawableWidth,
                             int drawableHeight) override;
    void drawOverlay(engine::sdl::SdlRenderer& renderer, const engine::Letterbox& box) override;
    void drawOnWindow(engine::sdl::SdlRenderer& renderer, const engine::Letterbox& box) override;

    ToastOverlay& toasts() { return m_toasts; }
    AdOverlay& ads() { return m_ads; }
    DialogOverlay& dialogs() { return m_dialogs; }

private:
    bool pressAt(engine::Vec2 windowPoint);
    bool dialogEvent(const SDL_Event& event);
    void keyEvent(const SDL_KeyboardEvent& event);
    engine::Vec2 areaPoint(engine::Vec2 windowPoint) const;

    engine::sdl::SdlApp& m_app;
    ToastOverlay m_toasts;
    AdOverlay m_ads;
    DialogOverlay m_dialogs;
    KeyboardControls m_keys;
};

} // namespace app::desktop
