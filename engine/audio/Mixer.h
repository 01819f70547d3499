#pragma once
// Where the audio system's sound goes. A backend implements it to output sound; the
// headless one records what plays (the world starts with NullMixer).
//
// Both calls come on the main thread, at the end of every frame. A backend that mixes
// on its own audio thread copies the voices in present() into a buffer of its own
// under a mutex (reserved ahead, so no allocation per frame) and its audio callback
// mixes from that copy under the same mutex, keeping one sample cursor per voice id:
// a new id starts at the voice's position, a known id keeps its cursor and takes the
// new volume, an id that is gone falls silent. A looping voice wraps; a non-looping one
// ends with its samples.
#include "engine/audio/AudioEvent.h"
#include "engine/audio/AudioEventLog.h"
#include "engine/audio/AudioVoice.h"

#include <span>

namespace engine {

class Mixer {
public:
    virtual ~Mixer() = default;
    // A source started its clip, a one-shot, or was stopped.
    virtual void onEvent(const AudioEvent& cue) = 0;
    // Every voice that sounds now, with its current volume and position.
    virtual void present(std::span<const AudioVoice> voices) = 0;
    // The events a recording mixer kept; null for one that outputs sound.
    virtual const AudioEventLog* events() const { return nullptr; }
    virtual void clearEvents() {}
};

} // namespace engine
