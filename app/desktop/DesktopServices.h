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
#include "app/overlay/GameOverlays.h"
#include "app/overlay/OverlayDialogPresenter.h"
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
    DesktopServices(engine::World& world, engine::sdl::SdlApp& app,
                    overlay::OverlayDialogPresenter::Ask ask);
    ~DesktopServices() override;
    DesktopServices(const DesktopServices&) = delete;
    DesktopServices& operator=(const DesktopServices&) = delete;

    void beginFrame() override;
    bool filterEvent(const SDL_Event& event) override;
    engine::Letterbox layout(engine::PixelSize shape, int drawableWidth,
                             int drawableHeight) override;
    void drawOverlay(engine::OverlayCanvas& canvas, const engine::Letterbox& box) override;
    void drawOnWindow(engine::OverlayCanvas& canvas, const engine::Letterbox& box) override;

    overlay::ToastOverlay& toasts() { return m_overlays.toasts(); }
    overlay::AdOverlay& ads() { return m_overlays.ads(); }
    overlay::DialogOverlay& dialogs() { return m_overlays.dialogs(); }

private:
    bool pressAt(engine::Vec2 windowPoint);
    void keyDown(const SDL_KeyboardEvent& key);
    void keyUp(const SDL_KeyboardEvent& key);

    engine::sdl::SdlApp& m_app;
    overlay::GameOverlays m_overlays;
    KeyboardControls m_keys;
};

} // namespace app::desktop
