#include "app/desktop/DesktopWindow.h"

#include "app/desktop/SdlMessageBox.h"

#include <tuple>

namespace app::desktop {

using overlay::DialogRequest;

namespace {

// Dialogs as message boxes over the window; the quit dialog answered by the command line
// when it gives an answer.
overlay::OverlayDialogPresenter::Ask askFor(SDL_Window* window, const WindowRequest& request) {
    return [window, quit = request.quitAnswer](const DialogRequest& dialog) -> std::optional<int> {
        if (quit && dialog.kind == DialogRequest::Kind::Quit) {
            return static_cast<int>(*quit);
        }
        return SdlMessageBox::ask(window, dialog);
    };
}

engine::sdl::WindowOptions windowOptions(const WindowRequest& request) {
    engine::sdl::WindowOptions options;
    std::tie(options.width, options.height) = request.size.value_or(std::pair(0, 0));
    return options;
}

} // namespace

DesktopWindow::DesktopWindow(engine::World& world, const WindowRequest& request)
    : m_app(world, windowOptions(request)),
      m_services(world, m_app, askFor(m_app.window().handle(), request)) {}

} // namespace app::desktop

WindowSession* crystalroad_open_window(engine::World& world, const WindowRequest& request) {
    return new app::desktop::DesktopWindow(world, request);
}
