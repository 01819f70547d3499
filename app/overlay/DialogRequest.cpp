/*
 * Builds the pop-up and quit dialogs, pairing each button text with the number that reaches the
 * asker.
 */
#include "app/overlay/DialogRequest.h"

#include "platform/host/QuitAnswer.h"

#include <array>

namespace app::overlay {

DialogRequest DialogRequest::popup(const std::string& title, const std::string& message,
                                   const std::vector<std::string>& buttons) {
    constexpr std::array kAnswers{kYes, kNo, kLater};
    DialogRequest request{title, message, {}, kEscape, Kind::Popup};
    // Stops at the shorter list: two texts answer 1 and -99, and a fourth text is dropped.
    for (size_t i = 0; i < buttons.size() && i < kAnswers.size(); ++i) {
        request.buttons.push_back({buttons[i], kAnswers[i]});
    }
    return request;
}

// One language for every system language on the desktop.
DialogRequest DialogRequest::quit(int systemLanguage) {
    (void)systemLanguage;
    using platform::host::QuitAnswer;
    // Exit stands first, which makes it the button that Enter picks in DialogOverlay.
    return {"Crystal Road",
            "Do you want to leave the game?",
            {{"Exit", static_cast<int>(QuitAnswer::Exit)},
             {"Continue", static_cast<int>(QuitAnswer::Continue)}},
            static_cast<int>(QuitAnswer::Escape),
            Kind::Quit};
}

} // namespace app::overlay
