#pragma once
// Frame time and game time, in seconds. The world advances it once per frame; while the
// world holds game time (a paused game) the frame time is 0 and game time stands still,
// and only the real frame time goes on.
#include "engine/base/ProcessStatic.h"

namespace engine {

class Clock {
public:
    // Duration of the last frame.
    static float deltaTime() { return s_delta; }
    // Time since the application started.
    static float time() { return static_cast<float>(s_time); }
    static double timeExact() { return s_time; }
    static long frameCount() { return s_frames; }
    // Duration of the last frame also while game time is held.
    static float realDeltaTime() { return s_realDelta; }

    static void advance(float delta, bool timeHeld = false);

private:
    static inline ProcessStatic<float> s_delta{0.0f};
    static inline ProcessStatic<float> s_realDelta{0.0f};
    static inline ProcessStatic<double> s_time{0.0};
    static inline ProcessStatic<long> s_frames{0};
};

} // namespace engine
