#include "engine/base/Clock.h"

namespace engine {

void Clock::advance(float delta) {
    s_delta = delta;
    s_time += delta;
    ++s_frames;
}

} // namespace engine
