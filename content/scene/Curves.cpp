/*
 * Builds each curve from fixed keys and returns it by value, so there is no shared state.
 */
#include "content/scene/Curves.h"

namespace content {

engine::AnimationCurve Curves::carSideCourse() {
    return engine::AnimationCurve::easeInOut(0.0f, -1.0f, 1.0f, 1.0f);
}

engine::AnimationCurve Curves::carSideTilt() {
    return engine::AnimationCurve{
        {0.0f, 0.0f, 0.0f, 3.0f}, {0.35f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f}};
}

// Peaks at 1.08, eight percent over full size, at step 0.7 and then settles to 1.
engine::AnimationCurve Curves::carShow() {
    return engine::AnimationCurve{
        {0.0f, 0.0f, 0.0f, 2.0f}, {0.7f, 1.08f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}};
}

engine::AnimationCurve Curves::carHide() {
    return engine::AnimationCurve::easeInOut(0.0f, 1.0f, 1.0f, 0.0f);
}

// Each swing is weaker than the one before (1, -0.8, 0.5, -0.25), so the shake dies away by
// itself.
engine::AnimationCurve Curves::lockShake() {
    return engine::AnimationCurve{{0.0f, 0.0f},  {0.15f, 1.0f},   {0.35f, -0.8f},
                                  {0.55f, 0.5f}, {0.75f, -0.25f}, {1.0f, 0.0f}};
}

engine::AnimationCurve Curves::frameShow() {
    return engine::AnimationCurve{
        {0.0f, 0.0f, 0.0f, 1.5f}, {0.75f, 1.06f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}};
}

engine::AnimationCurve Curves::winShow() {
    return engine::AnimationCurve{
        {0.0f, 0.0f, 0.0f, 2.0f}, {0.6f, 1.2f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}};
}

// The top, 0.16, comes at step 0.4, so the fall takes longer than the rise.
engine::AnimationCurve Curves::loseLetterJump() {
    return engine::AnimationCurve{
        {0.0f, 0.0f, 0.0f, 0.6f}, {0.4f, 0.16f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f}};
}

// Added to scale 1, the middle key makes the word 1.25 times its size.
engine::AnimationCurve Curves::losePulse() {
    return engine::AnimationCurve{{0.0f, 0.0f}, {0.5f, 0.25f}, {1.0f, 0.0f}};
}

} // namespace content
