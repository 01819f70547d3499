/*
 * Holds the fixed table of player profiles and looks them up by exact name.
 */
#include "app/autopilot/AutopilotProfile.h"

#include <array>

namespace app::autopilot {

namespace {

// Values stand in the field order of AutopilotProfile, so casual reacts after 6 frames, misses 8%
// of dodges and stops after 25 losses in a row.
const std::array<AutopilotProfile, 4> kProfiles{{
    {"steady", 0, 0.0, 0, false, false, false},
    {"novice", 12, 0.20, 12, true, false, false},
    {"casual", 6, 0.08, 25, true, true, false},
    {"expert", 2, 0.02, 0, true, true, true},
}};

} // namespace

std::optional<AutopilotProfile> AutopilotProfile::named(std::string_view name) {
    for (const AutopilotProfile& profile : kProfiles) {
        if (profile.name == name) {
            return profile;
        }
    }
    return std::nullopt;
}

std::vector<std::string> AutopilotProfile::names() {
    std::vector<std::string> result;
    for (const AutopilotProfile& profile : kProfiles) {
        result.push_back(profile.name);
    }
    return result;
}

} // namespace app::autopilot
