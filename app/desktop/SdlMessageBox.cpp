/*
 * Turns a dialog request into SDL's button list, shows the box, and maps what SDL reports back to
 * an answer of the request. Each button's id is its answer, so no table from button to answer is
 * needed. The escape answer stands in for a result that matches no button.
 */
#include "app/desktop/SdlMessageBox.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <string>

namespace app::desktop {

using overlay::DialogRequest;

std::vector<SDL_MessageBoxButtonData> SdlMessageBox::buttons(const DialogRequest& request) {
    std::vector<SDL_MessageBoxButtonData> result;
    bool escapeTaken = false;
    for (const DialogRequest::Button& button : request.buttons) {
        // The flags add up: a lone button that gives the escape answer is picked by both Return
        // and Escape.
        Uint32 flags = result.empty() ? SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT : 0;
        // Only the first match gets the key: with answers 1, 0, 0 and escape answer 0, that is the
        // second button.
        if (button.answer == request.escapeAnswer && !escapeTaken) {
            flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
            escapeTaken = true;
        }
        result.push_back({flags, button.answer, button.text.c_str()});
    }
    if (!escapeTaken) {
        result.push_back(
            {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, request.escapeAnswer, kCancelText});
    }
    return result;
}

std::optional<int> SdlMessageBox::ask(SDL_Window* parent, const DialogRequest& request) {
    // This must stay alive through the SDL call, because the box data only points into it.
    const std::vector<SDL_MessageBoxButtonData> boxButtons = buttons(request);
    const SDL_MessageBoxData data{SDL_MESSAGEBOX_INFORMATION | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT,
                                  parent,
                                  request.title.c_str(),
                                  request.message.c_str(),
                                  static_cast<int>(boxButtons.size()),
                                  boxButtons.data(),
                                  nullptr};
    int chosen = request.escapeAnswer;
    if (SDL_ShowMessageBox(&data, &chosen) != 0) {
        engine::Log::warning(std::string("the system cannot show a dialog (") + SDL_GetError() +
                             "): the game draws its own");
        return std::nullopt;
    }
    // Closing the box chooses no button: SDL reports -1 then.
    const bool isButton =
        std::any_of(boxButtons.begin(), boxButtons.end(),
                    [chosen](const SDL_MessageBoxButtonData& b) { return b.buttonid == chosen; });
    return isButton ? chosen : request.escapeAnswer;
}

} // namespace app::desktop
