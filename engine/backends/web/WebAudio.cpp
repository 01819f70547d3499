/*
 * Plays the world's mixer through a Web Audio script node. The constructor gives a WebMixer to the
 * world's audio system, publishes the object as s_current and installs page listeners; a press or
 * key then builds the audio context. From there the node's callback pulls sound through
 * crystalroad_audio_mix, current() and mix. The page object window.crystalroadAudio carries the
 * context and the pause state between the two scripts, and it outlives the WebAudio object.
 */
#include "engine/backends/web/WebAudio.h"

#include "engine/audio/AudioSystem.h"
#include "engine/resources/Resources.h"
#include "engine/world/World.h"

#include <emscripten/emscripten.h>

#include <cstring>
#include <memory>
#include <span>

namespace {

// clang-format off
EM_JS(void, cr_audio_install, (int rate, int channels), {
    if (typeof window === "undefined" || window.crystalroadAudio) return;
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    const audio = { context: null, paused: false, buffer: 0, frames: 0 };
    window.crystalroadAudio = audio;
    const start = () => {
        try {
            // Built once; later presses only resume a context that is suspended.
            if (!audio.context) {
                // Asking for the mixer's own rate lets its frames go out one for one, without
                // resampling here.
                audio.context = new Context({ sampleRate: rate });
                // 2048 frames last about 43 ms at 48000 Hz. The callback runs on the page's main
                // thread, so it needs no lock against the game's frames.
                const node = audio.context.createScriptProcessor(2048, 0, channels);
                node.onaudioprocess = (event) => {
                    const out = event.outputBuffer;
                    const frames = out.length;
                    if (audio.frames < frames) {
                        // The buffer only ever grows. Samples take two bytes, so 2048 stereo
                        // frames need 8192.
                        if (audio.buffer) _free(audio.buffer);
                        audio.buffer = _malloc(frames * channels * 2);
                        audio.frames = frames;
                    }
                    _crystalroad_audio_mix(audio.buffer, frames);
                    const samples = HEAP16.subarray(audio.buffer >> 1, (audio.buffer >> 1) + frames * channels);
                    for (let c = 0; c < channels; ++c) {
                        const data = out.getChannelData(c);
                        // Picks one channel out of the interleaved samples and scales it to the
                        // range from -1 to just under 1: frame 3 of channel 1 is sample 7, and
                        // 16384 becomes 0.5.
                        for (let i = 0; i < frames; ++i) data[i] = samples[i * channels + c] / 32768;
                    }
                };
                node.connect(audio.context.destination);
            }
            // A press during a pause must not bring the sound back, hence the check of the flag.
            if (!audio.paused && audio.context.state === "suspended") audio.context.resume();
        } catch (e) {
            console.warn("no sound: " + e);
        }
    };
    for (const type of ["pointerdown", "touchend", "keydown"]) {
        document.addEventListener(type, start, { capture: true });
    }
});

EM_JS(void, cr_audio_pause, (int paused), {
    const audio = typeof window !== "undefined" && window.crystalroadAudio;
    if (!audio) return;
    audio.paused = !!paused;
    if (!audio.context) return;
    try {
        if (paused) audio.context.suspend(); else audio.context.resume();
    } catch (e) {}
});
// clang-format on

} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void crystalroad_audio_mix(int16_t* out, int frames) {
    if (engine::web::WebAudio* audio = engine::web::WebAudio::current()) {
        audio->mix(out, frames);
    } else {
        std::memset(out, 0, static_cast<size_t>(frames) * engine::web::WebAudio::kChannels * 2);
    }
}

namespace engine::web {

WebAudio::WebAudio(World& world) : m_world(world) {
    auto mixer = std::make_unique<WebMixer>(kRate, kChannels);
    // The raw pointer is taken before the move below empties the unique_ptr.
    m_mixer = mixer.get();
    m_world.audio().setMixer(std::move(mixer));
    s_current = this;
    cr_audio_install(kRate, kChannels);
}

WebAudio::~WebAudio() {
    // Cleared before the mixer is taken from the audio system, so a later callback gets silence
    // instead of using m_mixer.
    s_current = nullptr;
    cr_audio_pause(1);
    m_world.audio().setMixer(nullptr);
}

void WebAudio::setPaused(bool paused) {
    cr_audio_pause(paused ? 1 : 0);
}

void WebAudio::prepare(double milliseconds) {
    if (!m_queued) { // the game's clips are registered after the front end is made
        m_queued = true;
        m_mixer->makeAhead(m_world.resources().clips());
    }
    m_mixer->prepare(milliseconds);
}

void WebAudio::mix(int16_t* out, int frames) {
    // The span counts samples, not frames: 2048 frames make 4096.
    m_mixer->mix(std::span<int16_t>(out, static_cast<size_t>(frames) * kChannels));
}

} // namespace engine::web
