#pragma once
// What one simulated player did in one campaign: every race with its car, lives, crashes
// and the crystals owned after it, every car bought and skill trained, and why the run
// ended. The report's workers hand it to the report as text lines, one event a line.
#include "app/autopilot/RaceResult.h"

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace app::autopilot {

struct Purchase {
    int car = 0;
    int racesBefore = 0; // races driven before it
    int levelsWon = 0;   // levels won before it
};

struct Training {
    int car = 0;
    int skill = 0; // 0 top speed, 1 acceleration, 2 braking, 3 side change
    int racesBefore = 0;
};

enum class Stop { Running, Done, GaveUp, Stalled, RaceLimit };

struct CampaignRecord {
    uint64_t seed = 0;
    std::vector<RaceResult> races;
    std::vector<Purchase> purchases;
    std::vector<Training> trainings;
    Stop stop = Stop::Running;
    int stopLevel = 0; // the level being played when the run stopped, 1-based

    void write(std::ostream& out) const;
    // Empty when the text is not a whole record.
    static std::optional<CampaignRecord> read(std::istream& in);
};

const char* stopName(Stop stop);

} // namespace app::autopilot
