#pragma once
// Why an ad did not load. Each reason reaches the game as its fixed message text:
// "No Fill", "Network Error", "Invalid Request", "Internal Error".
#include <string_view>

namespace platform::ads {

enum class AdFailure { NoFill, NetworkError, InvalidRequest, InternalError };

// The message text that failed-to-load events carry for this reason.
std::string_view failureMessage(AdFailure failure);

} // namespace platform::ads
