#pragma once
// The game's desktop window as a run sees it. The window backend (SDL, its fonts, images
// and sound) lives in a module of its own that is loaded only when a window opens, so a
// headless run never loads those libraries: see WindowLoader.
#include "platform/host/QuitAnswer.h"

#include <filesystem>
#include <optional>
#include <utility>

namespace engine {
class World;
}
namespace engine::sdl {
class SdlApp;
}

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

    // One frame: events, a step unless paused, drawing; false once the run has ended.
    virtual bool frame() = 0;
    // Draws the current frame again and writes it to a PNG file.
    virtual bool saveScreenshot(const std::filesystem::path& file) = 0;
    // The window backend itself, for the window tests and benchmarks.
    virtual engine::sdl::SdlApp& sdl() = 0;
};

// The window module's entry point: opens the window over the world (which must outlive
// it), throwing std::runtime_error with the reason when it cannot.
extern "C" WindowSession* crystalroad_open_window(engine::World& world,
                                                  const WindowRequest& request);
