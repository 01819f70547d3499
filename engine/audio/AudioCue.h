#pragma once
// Something a sound source did, as the audio system tells its mixer: the names are
// borrowed for the call, so telling a mixer that does not keep them costs no copies.
#include "engine/audio/AudioEvent.h"

#include <string_view>

namespace engine {

struct AudioCue {
    double time = 0;         // game time
    std::string_view source; // name of the source's scene object
    std::string_view clip;   // name of the clip
    AudioEventKind kind = AudioEventKind::Play;
    float volume = 0; // volume the sound starts at (the source's volume for a stop)
};

} // namespace engine
