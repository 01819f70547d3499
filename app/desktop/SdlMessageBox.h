#pragma once
// A dialog as a real SDL message box over the game's window. Return picks the first
// button; Escape picks the button that gives the dismiss answer, which the box adds as
// "Cancel" when no button of the request gives it.
#include "app/overlay/DialogRequest.h"

#include <SDL.h>

#include <optional>
#include <vector>

namespace app::desktop {

class SdlMessageBox {
public:
    SdlMessageBox() = delete;

    static constexpr const char* kCancelText = "Cancel";

    // The box's buttons, left to right; their texts point into the request.
    static std::vector<SDL_MessageBoxButtonData> buttons(const overlay::DialogRequest& request);
    // Shows the box and waits for the player (the game's frame waits too). The answer of
    // the chosen button; the dismiss answer when the box was closed; empty when it could
    // not be shown (logged), as where the system has no message box to offer.
    static std::optional<int> ask(SDL_Window* parent, const overlay::DialogRequest& request);
};

} // namespace app::desktop
