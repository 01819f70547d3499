#pragma once
// Plays many campaigns at once, each in a process of its own (the game keeps its state in
// statics, so one process plays one game): the same executable is started headless per
// campaign with its seed, a data folder and a record file, as many at a time as there are
// cores, and each record is read back when its process ends.
#include "app/autopilot/CampaignRecord.h"

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace app::balance {

class CampaignPool {
public:
    // The records in seed order; an empty entry for a campaign whose process failed (its
    // error output goes to err). With `races`, each campaign stops after that many races.
    static std::vector<std::optional<autopilot::CampaignRecord>>
    play(const std::filesystem::path& executable, const std::string& profile,
         std::optional<int> races, const std::vector<uint64_t>& seeds, int workers,
         const std::filesystem::path& workDir, std::ostream& err);

    // The cores this process may run on.
    static int cores();
};

} // namespace app::balance
