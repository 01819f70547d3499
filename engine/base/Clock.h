#pragma once
// Frame time and game time, in seconds. The world advances it once per frame.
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

    static void advance(float delta);

private:
    static inline ProcessStatic<float> s_delta{0.0f};
    static inline ProcessStatic<double> s_time{0.0};
    static inline ProcessStatic<long> s_frames{0};
};

} // namespace engine
