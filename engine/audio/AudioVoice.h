#pragma once
// One sound that plays: a source's main clip or one of its one-shots. The audio system
// keeps these up to date every frame and hands them to the mixer, which mixes the
// clip's samples at `volume` from `position` on.
#include <cstdint>
#include <memory>

namespace engine {

class AudioSource;
struct AudioClip;

struct AudioVoice {
    uint64_t id = 0; // unique within its audio system; a mixer keys its cursor on it
    const AudioSource* source = nullptr;
    std::shared_ptr<const AudioClip> clip;
    float volumeScale = 1; // the one-shot's own factor; 1 for the main clip
    float volume = 1;      // what to mix at now: the source's volume times volumeScale
    double position = 0;   // seconds into the clip
    bool loop = false;
    bool oneShot = false;
};

} // namespace engine
