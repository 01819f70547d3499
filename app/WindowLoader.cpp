#include "app/WindowLoader.h"

#include <dlfcn.h>

#include <stdexcept>
#include <string>
#include <system_error>

// Resolved only when the window code is linked into the program; null otherwise.
extern "C" WindowSession* crystalroad_open_window(engine::World& world,
                                                  const WindowRequest& request)
    __attribute__((weak));

namespace app {

namespace {

std::filesystem::path executableFolder() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        throw std::runtime_error("cannot find the game's folder: " + error.message());
    }
    return self.parent_path();
}

} // namespace

std::unique_ptr<WindowSession> WindowLoader::open(engine::World& world,
                                                  const WindowRequest& request) {
    const Entry entry = crystalroad_open_window ? &crystalroad_open_window : loadModule();
    return std::unique_ptr<WindowSession>(entry(world, request));
}

// The module stays loaded until the process ends: its code runs for the whole window run
// and static destructors may still reach it.
WindowLoader::Entry WindowLoader::loadModule() {
    const std::filesystem::path module = executableFolder() / kModuleName;
    void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        throw std::runtime_error(std::string("cannot load the window module: ") + dlerror());
    }
    void* symbol = dlsym(handle, "crystalroad_open_window");
    if (!symbol) {
        throw std::runtime_error(module.string() + " has no window entry point");
    }
    return reinterpret_cast<Entry>(symbol);
}

} // namespace app
