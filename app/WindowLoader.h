#pragma once
// Opens the game's window through the window module: the one linked into this program
// when there is one (the window tests and benchmarks link it), otherwise the module
// libcrystalroad_window.so beside the executable, loaded now. Only that folder is
// searched, never the working directory or the library path.
#include "app/WindowSession.h"

#include <memory>

namespace app {

class WindowLoader {
public:
    static constexpr const char* kModuleName = "libcrystalroad_window.so";

    // Throws std::runtime_error with the reason when the module or the window cannot be had.
    static std::unique_ptr<WindowSession> open(engine::World& world, const WindowRequest& request);

private:
    using Entry = WindowSession* (*)(engine::World&, const WindowRequest&);
    static Entry loadModule();
};

} // namespace app
