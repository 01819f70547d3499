#pragma once
// What one simulated player did in one campaign: every race with its car, lives, crashes
// and the crystals owned after it, every car bought and skill trained, and why the run
// ended. The report's workers hand it to the report as text lines, one event a line.
#include <array>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace app::balance {

inline constexpr int kColors = 5;

struct RaceResult {
    int level = 0; // 1-based
    bool win = false;
    int stars = 0;
    int crystals = 0; // collected in the race; kept only when it is won
    long frames = 0;  // from the start to the end of the drive
    int car = 0;
    int lives = 0; // at the start
    int crashes = 0;
    std::array<int, kColors> owned{}; // crystals owned by colour once the result shows
    int nextCarPrice = 0;             // per colour, of the first locked car; 0: none left
};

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

// "race level=3 result=win stars=1 crystals=12 frames=2200 car=0 lives=1 crashes=0
// owned=12,12,12,12,12 next=3"
std::string describe(const RaceResult& race);
const char* stopName(Stop stop);

} // namespace app::balance
