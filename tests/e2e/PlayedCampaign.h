#pragma once
// A campaign played in this process by the autopilot with a given player, headless and
// seeded, in a fresh data folder, optionally with crystals given before the first frame.
#include "app/autopilot/AutopilotProfile.h"
#include "app/autopilot/CampaignRecord.h"

#include <cstdint>
#include <optional>
#include <string>

namespace e2e {

struct PlayedCampaign {
    app::autopilot::CampaignRecord record;
    std::string output;
    std::string levelData; // the saved level data at the end
};

PlayedCampaign playCampaign(const app::autopilot::AutopilotProfile& profile, uint64_t seed,
                            std::optional<int> races = {}, int crystalsGiven = 0);

} // namespace e2e
