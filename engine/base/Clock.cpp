/*
 * Steps the shared clock; held frames are counted but add no game time.
 */
#include "engine/base/Clock.h"

namespace engine {

void Clock::advance(float delta, bool timeHeld) {
    s_realDelta = delta;
    s_delta = timeHeld ? 0.0f : delta;
    s_time += s_delta;
    ++s_frames;
}

} // namespace engine
