/*
 * Maps each failure reason to a string literal, so the returned view stays valid for the whole
 * run.
 */
#include "platform/ads/AdFailure.h"

namespace platform::ads {

std::string_view failureMessage(AdFailure failure) {
    switch (failure) {
    case AdFailure::NoFill:
        return "No Fill";
    case AdFailure::NetworkError:
        return "Network Error";
    case AdFailure::InvalidRequest:
        return "Invalid Request";
    case AdFailure::InternalError:
        break;
    }
    return "Internal Error";
}

} // namespace platform::ads
