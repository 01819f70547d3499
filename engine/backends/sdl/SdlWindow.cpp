#include "engine/backends/sdl/SdlWindow.h"

#include <algorithm>
#include <stdexcept>

namespace engine::sdl {

SdlWindow::SdlWindow(const AppIdentity& identity, const WindowOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw std::runtime_error(std::string("cannot open a window (no display?): ") +
                                 SDL_GetError());
    }
    if (!onDisplay()) {
        const std::string driver = SDL_GetCurrentVideoDriver();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("cannot open a window: there is no display (SDL found only its " +
                                 driver + " video driver)");
    }
    SDL_Point size = options.width > 0 && options.height > 0
                         ? SDL_Point{options.width, options.height}
                         : fittingSize(identity.screen);
    m_window = SDL_CreateWindow(identity.windowTitle.c_str(), SDL_WINDOWPOS_CENTERED,
                                SDL_WINDOWPOS_CENTERED, size.x, size.y,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!m_window) {
        const std::string reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("cannot open a window: " + reason);
    }
    SDL_SetWindowMinimumSize(m_window, kMinimumWidth, kMinimumHeight);
}

SdlWindow::~SdlWindow() {
    SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Without a display SDL falls back to drivers that draw nowhere; those count only when
// asked for by name.
bool SdlWindow::onDisplay() {
    const std::string driver = SDL_GetCurrentVideoDriver();
    if (driver != "offscreen" && driver != "dummy") {
        return true;
    }
    const char* wanted = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    return wanted && driver == wanted;
}

SDL_Point SdlWindow::size() const {
    SDL_Point size{};
    SDL_GetWindowSize(m_window, &size.x, &size.y);
    return size;
}

// The preferred height, or nine tenths of the usable desktop height when the desktop is
// smaller, with the width of the game's shape (the preferred width when it has none).
SDL_Point SdlWindow::fittingSize(PixelSize shape) {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.h <= 0) {
        return {kPreferredWidth, kPreferredHeight};
    }
    const int height = std::min(kPreferredHeight, usable.h * 9 / 10);
    if (shape.width <= 0 || shape.height <= 0) {
        return {kPreferredWidth, height};
    }
    return {static_cast<int>(static_cast<long>(height) * shape.width / shape.height), height};
}

} // namespace engine::sdl
