#pragma once
// The game's control key a page's key stands for, if any, by the key's place on the
// keyboard (KeyboardEvent.code; the keypad's Enter is Enter).
#include "app/ControlKey.h"

#include <optional>
#include <string_view>

namespace app::web {

inline std::optional<ControlKey> controlKey(std::string_view code) {
    if (code == "Space") {
        return ControlKey::Space;
    }
    if (code == "Enter" || code == "NumpadEnter") {
        return ControlKey::Enter;
    }
    if (code == "Escape") {
        return ControlKey::Escape;
    }
    if (code == "KeyP") {
        return ControlKey::Pause;
    }
    return std::nullopt;
}

} // namespace app::web
