#pragma once
// What one race of a simulated player came to: its result as the run prints it, and the
// car, lives, crashes and crystals behind it that the campaign record keeps.
#include "game/shell/C_Enums.h"

#include <array>
#include <iosfwd>
#include <string>

namespace app::autopilot {

inline constexpr int kColors = C_Enums::kCristalColorCount;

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

    // The run's line: "race level=3 result=win stars=1 crystals=12 frames=2200".
    std::string summary() const;
    // The same line written straight to the stream, without a line break.
    void writeSummary(std::ostream& out) const;
    // The record's line, the summary and the rest: "... car=0 lives=1 crashes=0
    // owned=12,12,12,12,12 next=3".
    std::string recordLine() const;
};

} // namespace app::autopilot
