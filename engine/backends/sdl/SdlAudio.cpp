/*
 * Connects the world's audio system to an SDL device. The constructor starts SDL's audio, opens
 * the device, installs a mixer and only then unpauses; from there SDL's callback asks fill() for
 * samples on its own thread. The mixer belongs to the audio system, and this class keeps a plain
 * pointer to it for the callback.
 */
#include "engine/backends/sdl/SdlAudio.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SampleMixer.h"
#include "engine/base/Log.h"
#include "engine/world/World.h"

#include <cstring>
#include <memory>
#include <span>
#include <string>

namespace engine::sdl {

SdlAudio::SdlAudio(World& world) : m_world(world) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::error(std::string("no sound: ") + SDL_GetError());
        return;
    }
    // Set before the device opens, so the destructor also shuts the subsystem down when no device
    // was found.
    m_subsystem = true;
    SDL_AudioSpec wanted{};
    wanted.freq = kRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = kChannels;
    wanted.samples = kBufferFrames;
    wanted.callback = &SdlAudio::callback;
    wanted.userdata = this;
    // SDL converts to the device's channels and format; the mixer follows its rate.
    m_device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &m_spec, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (m_device == 0) {
        Log::error(std::string("no sound device: ") + SDL_GetError());
        return;
    }
    // Uses the rate the device really opened with, which may differ from the one asked for.
    auto mixer = std::make_unique<SampleMixer>(m_spec.freq, m_spec.channels);
    m_mixer = mixer.get();
    m_world.audio().setMixer(std::move(mixer));
    // SDL opens devices paused, so the first callback comes after the mixer pointer is set.
    setPaused(false);
}

SdlAudio::~SdlAudio() {
    if (m_device != 0) {
        SDL_CloseAudioDevice(m_device);
        m_world.audio().setMixer(nullptr);
    }
    if (m_subsystem) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlAudio::setPaused(bool paused) {
    // Without a device nothing changes and paused() stays true.
    if (m_device != 0) {
        SDL_PauseAudioDevice(m_device, paused ? 1 : 0);
        m_paused = paused;
    }
}

void SdlAudio::callback(void* self, Uint8* stream, int bytes) {
    static_cast<SdlAudio*>(self)->fill(stream, bytes);
}

void SdlAudio::fill(uint8_t* stream, int bytes) {
    m_callbacks.fetch_add(1);
    // A stereo buffer of 1024 frames is 4096 bytes, so 2048 samples; a negative size counts as
    // empty.
    const auto samples = static_cast<size_t>(bytes > 0 ? bytes : 0) / sizeof(int16_t);
    // SDL's buffers are aligned for its sample format.
    auto* out = reinterpret_cast<int16_t*>(stream);
    if (!m_mixer) {
        std::memset(stream, 0, samples * sizeof(int16_t));
        return;
    }
    m_mixer->mix(std::span<int16_t>(out, samples));
}

} // namespace engine::sdl
