#include "engine/core/AnimationCurve.h"

#include <algorithm>

namespace engine {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) {
    for (const Keyframe& key : keys) {
        addKey(key);
    }
}

AnimationCurve AnimationCurve::linear(float t0, float v0, float t1, float v1) {
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return {{t0, v0, slope, slope}, {t1, v1, slope, slope}};
}

AnimationCurve AnimationCurve::easeInOut(float t0, float v0, float t1, float v1) {
    return {{t0, v0, 0, 0}, {t1, v1, 0, 0}};
}

AnimationCurve AnimationCurve::constant(float value) {
    return {{0, value, 0, 0}};
}

void AnimationCurve::addKey(Keyframe key) {
    auto at = std::upper_bound(m_keys.begin(), m_keys.end(), key.time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    m_keys.insert(at, key);
}

float AnimationCurve::evaluate(float time) const {
    if (m_keys.empty()) {
        return 0.0f;
    }
    if (time <= m_keys.front().time) {
        return m_keys.front().value;
    }
    if (time >= m_keys.back().time) {
        return m_keys.back().value;
    }
    auto right = std::upper_bound(m_keys.begin(), m_keys.end(), time,
                                  [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& a = *(right - 1);
    const Keyframe& b = *right;
    const float span = b.time - a.time;
    const float s = (time - a.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

float AnimationCurve::duration() const {
    return m_keys.empty() ? 0.0f : m_keys.back().time;
}

} // namespace engine
