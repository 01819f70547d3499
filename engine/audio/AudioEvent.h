#pragma once
// Something a sound source did, as the headless mixer records it for tests and runs. The
// names are the record's, valid while it keeps the event.
#include <string_view>

namespace engine {

enum class AudioEventKind { Play, OneShot, Stop };

struct AudioEvent {
    double time = 0;         // game time
    std::string_view source; // name of the source's scene object
    std::string_view clip;   // name of the clip
    AudioEventKind kind = AudioEventKind::Play;
    float volume = 0; // volume the sound starts at (the source's volume for a stop)
};

} // namespace engine
