#pragma once
// The frame time a window backend steps its world by: the time since its last step, at
// most kLongestFrame (a long stall never becomes one huge step); the first step after the
// start or a pause is one ordinary frame, so the pause is not game time.
#include <optional>

namespace engine {

class FrameTimer {
public:
    static constexpr float kFrameTime = 1.0f / 60.0f;
    static constexpr float kLongestFrame = 1.0f / 3.0f;

    // The frame time of a step that begins at `nowSeconds` (any steady clock).
    float next(double nowSeconds);
    // The next step is the first again.
    void restart() { m_last.reset(); }

private:
    std::optional<double> m_last;
};

} // namespace engine
