#pragma once
// A race result written by hand for the report's tests: one life at the start, the same
// crystals owned after it (4 of the scarcest colour) and a next car at 5 a colour.
#include "app/autopilot/RaceResult.h"

namespace e2e {

app::autopilot::RaceResult handMadeRace(int level, bool win, int stars, int crystals, long frames,
                                        int crashes);

} // namespace e2e
