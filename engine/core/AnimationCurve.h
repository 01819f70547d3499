#pragma once
// A keyframed curve evaluated at a time: cubic Hermite between keys (the left key's
// out tangent and the right key's in tangent, in value per second), clamped to the
// first and last key's values outside them. Designers' curves in content/ use it.
#include <initializer_list>
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve linear(float t0, float v0, float t1, float v1);
    // Flat at both ends (tangents 0): eases in and out.
    static AnimationCurve easeInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve constant(float value);

    // Keys are kept sorted by time.
    void addKey(Keyframe key);
    const std::vector<Keyframe>& keys() const { return m_keys; }
    // 0 for an empty curve.
    float evaluate(float time) const;
    // Time of the last key (0 when empty).
    float duration() const;

private:
    std::vector<Keyframe> m_keys;
};

} // namespace engine
