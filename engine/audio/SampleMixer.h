#pragma once
// A mixer that turns the voices into PCM samples for a sound device: the window
// backend installs it and calls mix() from its audio callback.
//
// present() runs on the main thread once per frame and copies the voices under the
// mutex; mix() runs on the audio thread, takes the latest copy under the same mutex and
// keeps one sample cursor per voice id: a new voice starts at its position, a known one
// keeps its cursor and takes the new volume and loop flag, a voice that is no longer
// presented falls silent. A non-looping voice ends with its samples, a looping one wraps.
// Storage is reserved up front for `maxVoices`; voices beyond that are not heard, so
// neither thread allocates in steady state. The sum goes through a limiter, so sounds
// that overlap never reach full scale.
#include "engine/audio/Mixer.h"
#include "engine/audio/OutputLimiter.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

namespace engine {

class SampleMixer : public Mixer {
public:
    // outputChannels: 1 or 2.
    SampleMixer(int outputRate, int outputChannels, size_t maxVoices = 64);

    void onEvent(const AudioEvent&) override {}
    void present(std::span<const AudioVoice> voices) override;

    // Fills `out` (interleaved frames) with the sum of the voices, limited below full scale.
    void mix(std::span<int16_t> out);

private:
    struct Cursor {
        uint64_t id = 0;
        std::shared_ptr<const AudioClip> clip;
        float volume = 0;
        bool loop = false;
        double frame = 0; // in the clip's sample frames
        bool done = false;
        bool presented = false;
    };

    void takeSnapshot();
    void follow(const AudioVoice& voice);
    void addFrame(Cursor& cursor, float* frame);

    const int m_outputRate;
    const int m_outputChannels;
    const size_t m_maxVoices;
    std::mutex m_mutex;
    std::vector<AudioVoice> m_snapshot; // guarded by m_mutex
    bool m_snapshotFresh = false;       // guarded by m_mutex
    std::vector<Cursor> m_cursors;      // audio thread only
    OutputLimiter m_limiter;            // audio thread only
};

} // namespace engine
