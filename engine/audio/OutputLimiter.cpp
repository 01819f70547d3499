#include "engine/audio/OutputLimiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

OutputLimiter::OutputLimiter(int sampleRate)
    : m_release(std::exp(-1.0f / (kReleaseSeconds * static_cast<float>(std::max(sampleRate, 1))))) {
}

void OutputLimiter::process(float* frame, int channels) {
    float peak = 0;
    for (int c = 0; c < channels; ++c) {
        peak = std::max(peak, std::abs(frame[c]));
    }
    const float allowed = peak > kCeiling ? kCeiling / peak : 1.0f;
    // Down at once; up towards what the frame allows, never past it.
    m_gain = allowed < m_gain ? allowed : allowed + (m_gain - allowed) * m_release;
    for (int c = 0; c < channels; ++c) {
        frame[c] *= m_gain;
    }
}

} // namespace engine
