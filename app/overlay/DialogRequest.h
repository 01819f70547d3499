#pragma once
// A dialog to put before the player: its texts, its buttons with the answer each one
// gives, and the answer when the player dismisses it (Escape, or closing the box).
#include <string>
#include <vector>

namespace app::overlay {

struct DialogRequest {
    enum class Kind { Popup, Quit };

    struct Button {
        std::string text;
        int answer;
    };

    // A pop-up's buttons in order answer yes, no and later; dismissing it answers escape.
    static constexpr int kYes = 1;
    static constexpr int kNo = -99;
    static constexpr int kLater = 0;
    static constexpr int kEscape = -1;

    // Title, message and one to three button texts (further texts have no answer and
    // are left out).
    static DialogRequest popup(const std::string& title, const std::string& message,
                               const std::vector<std::string>& buttons);
    // Exit or continue the game; dismissing it answers escape.
    static DialogRequest quit(int systemLanguage);

    std::string title;
    std::string message;
    std::vector<Button> buttons;
    int escapeAnswer = kEscape;
    Kind kind = Kind::Popup;
};

} // namespace app::overlay
