/*
 * Keeps keys sorted by time, whichever way they are added, so that sampling can find the
 * surrounding pair by binary search and blend it.
 */
#include "engine/core/AnimationCurve.h"

#include <algorithm>

namespace engine {
namespace {
bool earlier(const Keyframe& a, const Keyframe& b) {
    return a.time < b.time;
}

// Cubic Hermite between two keys; s runs 0..1 across the interval of length span.
float hermite(const Keyframe& left, const Keyframe& right, float s, float span) {
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    // Tangents are slopes per second while s runs 0 to 1, so span converts them.
    return h00 * left.value + h10 * span * left.outTangent + h01 * right.value +
           h11 * span * right.inTangent;
}
} // namespace

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys)
    : AnimationCurve(std::vector<Keyframe>(keys)) {}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : m_keys(std::move(keys)) {
    // Stable, so keys with equal times keep their given order, as addKey() does.
    std::stable_sort(m_keys.begin(), m_keys.end(), earlier);
}

AnimationCurve AnimationCurve::linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero, so the slope is then flat.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return {{t0, v0, slope, slope}, {t1, v1, slope, slope}};
}

// From (0, 0) to (1, 10), time 0.25 reads 1.5625 and time 0.5 reads 5.
AnimationCurve AnimationCurve::easeInOut(float t0, float v0, float t1, float v1) {
    return {{t0, v0, 0, 0}, {t1, v1, 0, 0}};
}

AnimationCurve AnimationCurve::constant(float value) {
    return {{0, value, 0, 0}};
}

void AnimationCurve::addKey(Keyframe key) {
    m_keys.insert(std::upper_bound(m_keys.begin(), m_keys.end(), key, earlier), key);
}

// Two inner keys at one time make a jump: the curve approaches the first one's value and, at that
// time exactly, reads the last one's.
float AnimationCurve::evaluate(float time) const {
    if (m_keys.empty()) {
        return 0.0f;
    }
    if (time <= m_keys.front().time) {
        return m_keys.front().value;
    }
    // Also guarantees that the search below finds a key instead of the end.
    if (time >= m_keys.back().time) {
        return m_keys.back().value;
    }
    // The first key after `time`; its predecessor is strictly earlier, so the span is > 0.
    auto right = std::upper_bound(m_keys.begin(), m_keys.end(), Keyframe{time}, earlier);
    const Keyframe& left = *(right - 1);
    const float span = right->time - left.time;
    return hermite(left, *right, (time - left.time) / span, span);
}

float AnimationCurve::duration() const {
    return m_keys.empty() ? 0.0f : m_keys.back().time;
}

} // namespace engine
