/*
 * Turns calls on a source into calls on its scene's AudioSystem, which holds the playing voices;
 * the source keeps only its settings. It registers itself on construction and unregisters on
 * destruction, because the system refers to it by address.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <algorithm>

namespace engine {

AudioSource::AudioSource() {
    scene().system<AudioSystem>().add(*this);
}

AudioSource::~AudioSource() {
    scene().system<AudioSystem>().remove(*this);
}

void AudioSource::setClip(std::shared_ptr<const AudioClip> clip) {
    if (clip != m_clip) {
        // The voice has its own pointer to the old clip and would play on without this.
        stop();
        m_clip = std::move(clip);
    }
}

void AudioSource::setVolume(float volume) {
    m_volume = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::play() {
    // The clip is tested first, so a source without one stays quiet instead of logging a warning.
    if (m_clip && canPlay("play")) {
        scene().system<AudioSystem>().playMain(*this);
    }
}

void AudioSource::stop() {
    scene().system<AudioSystem>().stopMain(*this);
}

void AudioSource::playOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (clip && canPlay("play a one-shot")) {
        scene().system<AudioSystem>().playOneShot(*this, std::move(clip), volumeScale);
    }
}

bool AudioSource::isPlaying() const {
    return scene().system<AudioSystem>().isPlaying(*this);
}

bool AudioSource::canPlay(const char* what) const {
    if (isActiveAndEnabled()) {
        return true;
    }
    Log::warning(std::string("sound source ") + gameObject().name() + " cannot " + what +
                 ": it is inactive or disabled");
    return false;
}

} // namespace engine
