#pragma once
// The game's desktop window as a run sees it. The window backend (SDL, its fonts, images
// and sound) lives in a module of its own that is loaded only when a window opens, so a
// headless run never loads those libraries: see WindowLoader. The run reaches the window
// through this interface alone and puts the front end's services over it itself.
#include "app/overlay/OverlayDialogPresenter.h"
#include "platform/host/QuitAnswer.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <utility>

namespace engine {
class FrontEnd;
class World;
} // namespace engine
namespace engine::sdl {
class SdlFrontEnd;
}
namespace platform::url {
class UrlOpener;
}

namespace app {

// What the run asks of the window it opens.
struct WindowRequest {
    // The quit dialog answered by the command line; empty: the player answers it.
    std::optional<platform::host::QuitAnswer> quitAnswer;
    // Width and height in window points; empty: fitted to the desktop.
    std::optional<std::pair<int, int>> size;
};

class WindowSession {
public:
    virtual ~WindowSession() = default;

    // The window's frames.
    virtual engine::FrontEnd& frontEnd() = 0;
    // The host's dialogs as the system's message boxes over the window, the quit dialog
    // answered by the request when it gives an answer.
    virtual overlay::OverlayDialogPresenter::Ask dialogs() = 0;
    // The desktop's opener for the URLs the game opens.
    virtual std::unique_ptr<platform::url::UrlOpener> urlOpener() = 0;
    // Draws the current frame again and writes it to a PNG file.
    virtual bool saveScreenshot(const std::filesystem::path& file) = 0;
    // The window backend itself, for the window tests and benchmarks.
    virtual engine::sdl::SdlFrontEnd& sdl() = 0;
};

} // namespace app

// The window module's entry point: opens the window over the world (which must outlive
// it), throwing std::runtime_error with the reason when it cannot.
extern "C" app::WindowSession* crystalroad_open_window(engine::World& world,
                                                       const app::WindowRequest& request);
