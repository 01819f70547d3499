/*
 * Opens the window through the SDL front end and supplies what a run needs around it: answers to
 * dialogs and a URL opener.
 */
#include "app/desktop/DesktopWindow.h"

#include "app/desktop/SdlMessageBox.h"
#include "platform/url/DesktopUrlOpener.h"

#include <tuple>

namespace app::desktop {

using overlay::DialogRequest;

namespace {

engine::sdl::WindowOptions windowOptions(const WindowRequest& request) {
    engine::sdl::WindowOptions options;
    // A request without a size sets both fields to 0.
    std::tie(options.width, options.height) = request.size.value_or(std::pair(0, 0));
    return options;
}

} // namespace

DesktopWindow::DesktopWindow(engine::World& world, const WindowRequest& request)
    : m_frontEnd(world, windowOptions(request)), m_quitAnswer(request.quitAnswer) {}

overlay::OverlayDialogPresenter::Ask DesktopWindow::dialogs() {
    // The handle and the preset answer are copied, so the callable does not refer to this object,
    // but the handle is of use only while the window exists.
    return [window = m_frontEnd.window().handle(),
            quit = m_quitAnswer](const DialogRequest& dialog) -> std::optional<int> {
        // A preset answer settles quit dialogs without showing a box; other kinds are still asked.
        if (quit && dialog.kind == DialogRequest::Kind::Quit) {
            return static_cast<int>(*quit);
        }
        return SdlMessageBox::ask(window, dialog);
    };
}

std::unique_ptr<platform::url::UrlOpener> DesktopWindow::urlOpener() {
    return std::make_unique<platform::url::DesktopUrlOpener>();
}

} // namespace app::desktop

app::WindowSession* crystalroad_open_window(engine::World& world,
                                            const app::WindowRequest& request) {
    return new app::desktop::DesktopWindow(world, request);
}
