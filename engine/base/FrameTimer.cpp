/*
 * Turns successive clock readings into step lengths, remembering just the previous reading.
 */
#include "engine/base/FrameTimer.h"

#include <algorithm>

namespace engine {

float FrameTimer::next(double nowSeconds) {
    const std::optional<double> last = m_last;
    m_last = nowSeconds;
    if (!last) {
        return kFrameTime;
    }
    // A stall of 2 s yields 1/3 s.
    return std::min(static_cast<float>(nowSeconds - *last), kLongestFrame);
}

} // namespace engine
