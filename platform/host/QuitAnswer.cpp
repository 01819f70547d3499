/*
 * Maps a text to a quit answer by exact, case-sensitive match: "exit" gives Exit, while "Exit" or
 * an empty text gives nullopt, which is distinct from Escape.
 */
#include "platform/host/QuitAnswer.h"

namespace platform::host {

std::optional<QuitAnswer> parseQuitAnswer(std::string_view text) {
    if (text == "exit") {
        return QuitAnswer::Exit;
    }
    if (text == "continue") {
        return QuitAnswer::Continue;
    }
    if (text == "escape") {
        return QuitAnswer::Escape;
    }
    return std::nullopt;
}

} // namespace platform::host
