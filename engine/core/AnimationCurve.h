#pragma once
// A keyframed curve that designers shape and the game samples over time (scale-in
// animations, the car's side change). Between two keys it is a cubic Hermite spline
// built from the left key's out tangent and the right key's in tangent, scaled by the
// time between the keys; before the first key and after the last it holds their values.
// An empty curve reads 0.
#include <cstddef>
#include <initializer_list>
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;  // slope arriving at the key, value per second
    float outTangent = 0; // slope leaving the key, value per second
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys may come in any order; they are kept sorted by time.
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve linear(float t0, float v0, float t1, float v1);
    // From (t0, v0) to (t1, v1), starting and ending with a flat slope.
    static AnimationCurve easeInOut(float t0, float v0, float t1, float v1);
    // The same value everywhere: one key at time 0.
    static AnimationCurve constant(float value);

    // Adds a key after any key with the same time.
    void addKey(Keyframe key);
    float evaluate(float time) const;

    const std::vector<Keyframe>& keys() const { return m_keys; }
    // Number of keys.
    size_t length() const { return m_keys.size(); }
    // Time of the last key; 0 without keys.
    float duration() const;

private:
    std::vector<Keyframe> m_keys;
};

} // namespace engine
