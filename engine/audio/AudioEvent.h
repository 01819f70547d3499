#pragma once
// Something a sound source did. As the audio system tells its mixer, the names are
// borrowed for the call (a mixer that does not keep them costs no copies); as the headless
// mixer records it for tests and runs, they are the record's, valid while it keeps the event.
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
