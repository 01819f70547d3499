#pragma once
// The world's sound: the registered sources and the voices that play (each source's
// main clip and its one-shots). Every frame, at the end of the world's step, it follows
// the sources' volume and loop flag, silences sources that became inactive, hands the
// voices to the mixer and advances them by the frame time; a non-looping voice ends in
// the first frame whose game time reaches its start plus the clip's length.
#include "engine/audio/AudioEventLog.h"
#include "engine/audio/AudioVoice.h"

#include <memory>
#include <vector>

namespace engine {

class AudioSource;
class Mixer;

class AudioSystem {
public:
    AudioSystem(); // with a NullMixer
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // --- used by AudioSource
    void add(AudioSource& source);
    void remove(AudioSource& source);
    void playMain(AudioSource& source);
    void stopMain(const AudioSource& source);
    void playOneShot(AudioSource& source, std::shared_ptr<const AudioClip> clip, float volumeScale);
    bool isPlaying(const AudioSource& source) const;

    // Advances the playing voices by one frame.
    void update(float deltaTime);
    // While held nothing sounds: the mixer is handed no voice and every voice keeps its
    // place, to go on from there when the hold ends (a paused game).
    void setHeld(bool held) { m_held = held; }
    bool held() const { return m_held; }

    // A backend's mixer replaces the current one; none restores the NullMixer.
    void setMixer(std::unique_ptr<Mixer> mixer);
    const std::vector<AudioVoice>& voices() const { return m_voices; }
    // What a recording mixer (the headless backend's) kept; empty with any other.
    const AudioEventLog& events() const;
    void clearEvents();

private:
    void addVoice(AudioSource& source, std::shared_ptr<const AudioClip> clip, float volumeScale,
                  bool oneShot);
    void silence(const AudioSource& source);
    void followSources();
    void advance(double deltaTime);
    void record(const AudioSource& source, const AudioClip& clip, AudioEventKind kind,
                float volume);

    std::vector<AudioSource*> m_sources;
    std::vector<AudioVoice> m_voices;
    uint64_t m_nextVoiceId = 1;
    bool m_held = false;
    std::unique_ptr<Mixer> m_mixer;
};

} // namespace engine
