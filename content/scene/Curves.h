#pragma once
// The designer's animation curves: the car's side change, the garage's car, lock and
// frame animations and the finish screen's win and lose animations. Every curve runs
// over a step from 0 to 1.
#include "engine/core/AnimationCurve.h"

namespace content {

class Curves {
public:
    Curves() = delete;

    // Sideways course of a side change: from -1 (one side) to +1 (the other).
    static engine::AnimationCurve carSideCourse();
    // Tilt of a side change: leans in and straightens again, 0 at both ends.
    static engine::AnimationCurve carSideTilt();
    // A garage car growing in (ends at 1, with a small overshoot) and shrinking out (ends at 0).
    static engine::AnimationCurve carShow();
    static engine::AnimationCurve carHide();
    // The lock's shake: swings both ways and comes to rest upright.
    static engine::AnimationCurve lockShake();
    // A garage frame's scale and slide while it opens.
    static engine::AnimationCurve frameShow();
    // The win label, the stars and the finish buttons popping in; ends at 1.
    static engine::AnimationCurve winShow();
    // One letter of the lose word hopping up and landing back on the line.
    static engine::AnimationCurve loseLetterJump();
    // The lose word's pulse, added to scale 1: swells and settles back to 0.
    static engine::AnimationCurve losePulse();
};

} // namespace content
