#pragma once
// Plays many campaigns at once, each in a process of its own (the game keeps its state in
// statics, so one process plays one game): the same executable is started headless per
// campaign with its seed, a data folder and a record file, as many at a time as there are
// cores, and each record is read back when its process ends, its files then removed. The
// campaigns are counted, never listed: a report of many runs holds (in memory and on disk)
// only those under way and the records that wait for an earlier one to end.
#include "app/autopilot/CampaignRecord.h"
#include "app/balance/TerminationSignals.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

namespace app::balance {

class CampaignPool {
public:
    struct Campaigns {
        std::filesystem::path executable;
        std::string profile;
        std::optional<int> races; // each campaign stops after that many races
        uint64_t seed = 0;        // the campaigns' own seeds are derived from it
        size_t count = 0;
        // A tuning file every campaign plays with (--tuning, an absolute path); empty: the
        // designed game.
        std::optional<std::filesystem::path> tuning;
        size_t first = 0; // the index of the first campaign: a share of a report starts later
    };
    // Takes the records in index order, with the index; an empty one for a campaign whose process
    // failed (its error output goes to err).
    using Take = std::function<void(size_t index, std::optional<autopilot::CampaignRecord>)>;

    // Plays the campaigns on `workers` processes at a time, handing each record to `take`
    // once it and every one before it have ended. 0 when all have ended; the number of the
    // termination signal that stopped them otherwise, after every campaign process under
    // way has been ended and waited for.
    static int play(const Campaigns& campaigns, int workers, const std::filesystem::path& workDir,
                    const TerminationSignals& signals, const Take& take, std::ostream& err);

    // The seed of the campaign at that index.
    static uint64_t seedOf(uint64_t seed, size_t index);
    // The cores this process may run on.
    static int cores();
};

} // namespace app::balance
