/*
 * Adds each frame's delta to the running time and counts frames.
 */
#include "engine/core/Clock.h"

namespace engine {

void Clock::advance(float delta) {
    s_delta = delta;
    s_time += delta;
    ++s_frames;
}

void Clock::reset() {
    s_delta = 0.0f;
    s_time = 0.0;
    s_frames = 0;
}

} // namespace engine
