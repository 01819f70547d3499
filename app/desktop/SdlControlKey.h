#pragma once
// The game's control key an SDL key stands for, if any (keypad Enter is Enter).
#include "app/ControlKey.h"

#include <SDL.h>

#include <optional>

namespace app::desktop {

inline std::optional<ControlKey> controlKey(SDL_Keycode key) {
    switch (key) {
    case SDLK_SPACE:
        return ControlKey::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return ControlKey::Enter;
    case SDLK_ESCAPE:
        return ControlKey::Escape;
    case SDLK_p:
        return ControlKey::Pause;
    default:
        return std::nullopt;
    }
}

} // namespace app::desktop
