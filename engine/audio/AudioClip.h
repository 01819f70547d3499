#pragma once
// A sound in memory: 16-bit PCM samples, interleaved when stereo. Loaded from WAV
// files or generated in code, shared between the sources that play it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    int channels = 1; // 1 mono, 2 stereo
    std::vector<int16_t> samples;

    // Sample frames: one sample per channel.
    size_t frameCount() const;
    // Duration in seconds.
    double length() const;
};

} // namespace engine
