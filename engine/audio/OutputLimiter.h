#pragma once
// Keeps mixed sound below full scale: a peak limiter on whole frames. A frame that would
// pass the ceiling turns the gain down at once (every channel alike, so the balance
// holds); the gain comes back up smoothly over the release time. Sound that stays below
// the ceiling passes unchanged. Values are in 16-bit sample units.
namespace engine {

class OutputLimiter {
public:
    // About 1 dB below full scale.
    static constexpr float kCeiling = 29200.0f;
    static constexpr float kReleaseSeconds = 0.12f;

    explicit OutputLimiter(int sampleRate);

    // Scales one frame of `channels` samples in place.
    void process(float* frame, int channels);
    float gain() const { return m_gain; }

private:
    float m_gain = 1;
    float m_release; // the part of the gain's distance to its goal kept per frame
};

} // namespace engine
