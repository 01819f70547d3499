#pragma once
// The quit dialog's answers and their numbers: exit above 0, continue 0, escape below 0.
#include <optional>
#include <string_view>

namespace platform::host {

enum class QuitAnswer { Exit = 1, Continue = 0, Escape = -1 };

// "exit", "continue" or "escape"; anything else has no answer.
std::optional<QuitAnswer> parseQuitAnswer(std::string_view text);

} // namespace platform::host
