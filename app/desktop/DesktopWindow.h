#pragma once
// The window run of the game: the SDL backend's window with the desktop services (dialogs,
// toasts, ad overlays, keyboard, URL opener) over it. The window module hands it out
// through crystalroad_open_window.
#include "app/WindowSession.h"
#include "app/desktop/DesktopServices.h"
#include "engine/backends/sdl/SdlApp.h"

namespace app::desktop {

class DesktopWindow : public WindowSession {
public:
    // Throws std::runtime_error when no window can be opened.
    DesktopWindow(engine::World& world, const WindowRequest& request);

    bool frame() override { return m_app.frame(); }
    bool saveScreenshot(const std::filesystem::path& file) override {
        return m_app.saveScreenshot(file);
    }
    engine::sdl::SdlApp& sdl() override { return m_app; }

private:
    engine::sdl::SdlApp m_app;
    DesktopServices m_services; // goes before the app
};

} // namespace app::desktop
