#pragma once
// The world's sound output: opens an SDL audio device (16-bit stereo), installs
// a sample mixer on the world's audio system and feeds the device from it in SDL's audio
// callback. Closing stops the callback before the world gets a silent NullMixer back, so
// the world must outlive this object. When no device opens, the world keeps the mixer
// it had and ok() is false (logged).
#include <SDL.h>

#include <atomic>
#include <cstdint>

namespace engine {
class World;
class SampleMixer;
} // namespace engine

namespace engine::sdl {

class SdlAudio {
public:
    static constexpr int kRate = 44100;
    static constexpr int kChannels = 2;
    static constexpr int kBufferFrames = 1024;

    explicit SdlAudio(World& world);
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool ok() const { return m_device != 0; }
    const SDL_AudioSpec& spec() const { return m_spec; }
    void setPaused(bool paused);
    bool paused() const { return m_paused; }
    // How many times the device has asked for samples.
    uint64_t callbacks() const { return m_callbacks.load(); }

    // What the audio callback does: fills the buffer from the mixer.
    void fill(uint8_t* stream, int bytes);

private:
    static void callback(void* self, Uint8* stream, int bytes);

    World& m_world;
    SDL_AudioDeviceID m_device = 0;
    SDL_AudioSpec m_spec{};
    SampleMixer* m_mixer = nullptr; // owned by the world's audio system
    bool m_subsystem = false;
    bool m_paused = true;
    std::atomic<uint64_t> m_callbacks{0};
};

} // namespace engine::sdl
