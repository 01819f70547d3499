#pragma once
// The window run of the game: the SDL backend's window, the system's message boxes over
// it for the host's dialogs and the desktop's URL opener (xdg-open, without a shell). The
// window module hands it out through crystalroad_open_window; the run puts the front end's
// services over it.
#include "app/WindowSession.h"
#include "engine/backends/sdl/SdlFrontEnd.h"

namespace app::desktop {

class DesktopWindow : public WindowSession {
public:
    // Throws std::runtime_error when no window can be opened.
    DesktopWindow(engine::World& world, const WindowRequest& request);

    engine::FrontEnd& frontEnd() override { return m_frontEnd; }
    overlay::OverlayDialogPresenter::Ask dialogs() override;
    std::unique_ptr<platform::url::UrlOpener> urlOpener() override;
    bool saveScreenshot(const std::filesystem::path& file) override {
        return m_frontEnd.saveScreenshot(file);
    }
    engine::sdl::SdlFrontEnd& sdl() override { return m_frontEnd; }

private:
    engine::sdl::SdlFrontEnd m_frontEnd;
    std::optional<platform::host::QuitAnswer> m_quitAnswer;
};

} // namespace app::desktop
