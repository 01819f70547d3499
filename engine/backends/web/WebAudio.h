#pragma once
// The engine's sound in the page: the world's voices mixed by the page's mixer (WebMixer)
// and played through Web Audio. Browsers allow sound only after a touch or key, so the audio
// context is made (or resumed) at the first one; until then, or where the browser has no
// Web Audio, the game runs silent and nothing fails.
#include "engine/backends/web/WebMixer.h"
#include "engine/base/ProcessStatic.h"

#include <cstdint>

namespace engine {
class World;
}

namespace engine::web {

class WebAudio {
public:
    static constexpr int kRate = 48000;
    static constexpr int kChannels = 2;

    explicit WebAudio(World& world);
    ~WebAudio();
    WebAudio(const WebAudio&) = delete;
    WebAudio& operator=(const WebAudio&) = delete;

    void setPaused(bool paused);
    // Makes the game's sounds ahead, between frames, for at most `milliseconds` a call.
    void prepare(double milliseconds);
    // Fills `frames` interleaved stereo frames; the page's audio callback calls it.
    void mix(int16_t* out, int frames);
    // The one the page's audio callback mixes from; null when there is none.
    static WebAudio* current() { return s_current; }

private:
    World& m_world;
    WebMixer* m_mixer = nullptr; // owned by the world's audio system
    bool m_queued = false;
    static inline ProcessStatic<WebAudio*> s_current{nullptr};
};

} // namespace engine::web
