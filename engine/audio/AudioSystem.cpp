/*
 * Keeps the list of playing voices and drives the mixer with it. Sources add and remove voices
 * between frames, and the mixer is told of each start and stop as an event; update() then
 * refreshes the voices from their sources, presents them and moves them on. Voices point to their
 * sources by raw address, so a source's voices must go before the source does.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullMixer.h"
#include "engine/base/Clock.h"
#include "engine/core/GameObject.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
bool isMainOf(const AudioVoice& voice, const AudioSource& source) {
    return voice.source == &source && !voice.oneShot;
}

// What a source's clip is heard at: nothing while the source is muted.
float heardVolume(const AudioSource& source, float volumeScale) {
    return source.mute() ? 0.0f : source.volume() * volumeScale;
}
} // namespace

AudioSystem::AudioSystem() {
    m_voices.reserve(32);
    // Null installs a NullMixer, so m_mixer can be used without a check from here on.
    setMixer(nullptr);
}

// Defined here because the header only declares Mixer, and deleting it needs the full type.
AudioSystem::~AudioSystem() = default;

void AudioSystem::add(AudioSource& source) {
    m_sources.push_back(&source);
}

void AudioSystem::remove(AudioSource& source) {
    // Must come before the source is gone: followSources() reads each voice's source, and
    // recording the stop reads its object's name.
    silence(source);
    std::erase(m_sources, &source);
}

void AudioSystem::playMain(AudioSource& source) {
    // A restart drops the old voice without a Stop event. The new voice has a new id, so a mixer
    // that keys on ids starts it from the beginning.
    std::erase_if(m_voices, [&](const AudioVoice& v) { return isMainOf(v, source); });
    addVoice(source, source.clip(), 1.0f, false);
    record(source, *source.clip(), AudioEventKind::Play, heardVolume(source, 1.0f));
}

void AudioSystem::stopMain(const AudioSource& source) {
    auto it = std::find_if(m_voices.begin(), m_voices.end(),
                           [&](const AudioVoice& v) { return isMainOf(v, source); });
    if (it != m_voices.end()) {
        // Recorded before the erase, which invalidates `it` and may release the clip.
        record(source, *it->clip, AudioEventKind::Stop, source.volume());
        m_voices.erase(it);
    }
}

void AudioSystem::playOneShot(AudioSource& source, std::shared_ptr<const AudioClip> clip,
                              float volumeScale) {
    // Recorded first, since the clip is moved away in the next call.
    record(source, *clip, AudioEventKind::OneShot, heardVolume(source, volumeScale));
    addVoice(source, std::move(clip), volumeScale, true);
}

bool AudioSystem::isPlaying(const AudioSource& source) const {
    return std::any_of(m_voices.begin(), m_voices.end(),
                       [&](const AudioVoice& v) { return isMainOf(v, source); });
}

void AudioSystem::update(float deltaTime) {
    // The order matters: volumes and loop flags are refreshed before the mixer sees them, and
    // positions move only afterwards, so a new voice is first presented at position 0.
    followSources();
    m_mixer->present(m_voices);
    advance(deltaTime);
}

void AudioSystem::setMixer(std::unique_ptr<Mixer> mixer) {
    if (!mixer) {
        mixer = std::make_unique<NullMixer>();
    }
    m_mixer = std::move(mixer);
}

const AudioEventLog& AudioSystem::events() const {
    // Stands in for mixers that keep no log, so callers always get a valid reference.
    static const AudioEventLog none;
    const AudioEventLog* events = m_mixer->events();
    return events ? *events : none;
}

void AudioSystem::clearEvents() {
    m_mixer->clearEvents();
}

void AudioSystem::addVoice(AudioSource& source, std::shared_ptr<const AudioClip> clip,
                           float volumeScale, bool oneShot) {
    AudioVoice voice;
    voice.id = m_nextVoiceId++;
    voice.source = &source;
    voice.clip = std::move(clip);
    voice.volumeScale = volumeScale;
    voice.volume = heardVolume(source, volumeScale);
    voice.loop = !oneShot && source.loop();
    voice.oneShot = oneShot;
    m_voices.push_back(std::move(voice));
}

// Stops the main clip (recorded) and drops the one-shots of the source.
void AudioSystem::silence(const AudioSource& source) {
    stopMain(source);
    std::erase_if(m_voices, [&](const AudioVoice& v) { return v.source == &source; });
}

void AudioSystem::followSources() {
    for (const AudioSource* source : m_sources) {
        if (!source->isActiveAndEnabled()) {
            // Changes m_voices only, so the loop over m_sources stays valid.
            silence(*source);
        }
    }
    for (AudioVoice& voice : m_voices) {
        voice.volume = heardVolume(*voice.source, voice.volumeScale);
        voice.loop = !voice.oneShot && voice.source->loop();
    }
}

// After this the positions are those of the next frame's game time.
void AudioSystem::advance(double deltaTime) {
    for (AudioVoice& voice : m_voices) {
        voice.position += deltaTime;
        const double length = voice.clip->length();
        // Wrapping keeps the overshoot: in a 2 s loop, 1.99 s plus 0.05 s goes on at 0.04 s. The
        // length test keeps fmod() from dividing by zero.
        if (voice.loop && length > 0 && voice.position >= length) {
            voice.position = std::fmod(voice.position, length);
        }
    }
    // A wrapped loop is always short of its length, so this ends non-looping voices, and also a
    // looping one whose clip has length 0.
    std::erase_if(m_voices,
                  [](const AudioVoice& voice) { return voice.position >= voice.clip->length(); });
}

void AudioSystem::record(const AudioSource& source, const AudioClip& clip, AudioEventKind kind,
                         float volume) {
    m_mixer->onEvent({Clock::timeExact(), source.gameObject().name(), clip.name, kind, volume});
}

} // namespace engine
