/*
 * Fills a RaceResult from the six arguments and fixes the rest, so that the scarcest colour, 4, is
 * one short of the price 5.
 */
#include "tests/e2e/HandMadeRace.h"

namespace e2e {

app::autopilot::RaceResult handMadeRace(int level, bool win, int stars, int crystals, long frames,
                                        int crashes) {
    app::autopilot::RaceResult r;
    r.level = level;
    r.win = win;
    r.stars = stars;
    r.crystals = crystals;
    r.frames = frames;
    r.lives = 1;
    r.crashes = crashes;
    r.owned = {10, 4, 9, 8, 7};
    r.nextCarPrice = 5;
    return r;
}

} // namespace e2e
