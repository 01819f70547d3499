#pragma once
// The game's desktop window, titled and shaped after the game: resizable and high-DPI
// aware, sized to fit the desktop unless told otherwise. Opening it starts SDL's video; it throws
// std::runtime_error with the reason when no window can be opened, such as no display
// (SDL's offscreen and dummy drivers are used only when SDL_VIDEODRIVER names them).
#include "engine/app/AppIdentity.h"

#include <SDL.h>

#include <string>

namespace engine::sdl {

struct WindowOptions {
    // In window points; 0 fits the desktop.
    int width = 0;
    int height = 0;
};

class SdlWindow {
public:
    static constexpr int kPreferredWidth = 450;
    static constexpr int kPreferredHeight = 800;
    static constexpr int kMinimumWidth = 90;
    static constexpr int kMinimumHeight = 160;

    SdlWindow(const AppIdentity& identity, const WindowOptions& options);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* handle() const { return m_window; }
    uint32_t id() const { return SDL_GetWindowID(m_window); }
    // In window points (what mouse events use).
    SDL_Point size() const;

private:
    static SDL_Point fittingSize(PixelSize shape);
    static bool onDisplay();

    SDL_Window* m_window = nullptr;
};

} // namespace engine::sdl
