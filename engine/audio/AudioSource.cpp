#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/world/World.h"

#include <algorithm>

namespace engine {

AudioSource::AudioSource() {
    world().audio().add(*this);
}

AudioSource::~AudioSource() {
    world().audio().remove(*this);
}

void AudioSource::setClip(std::shared_ptr<const AudioClip> clip) {
    if (clip != m_clip) {
        stop();
        m_clip = std::move(clip);
    }
}

void AudioSource::setVolume(float volume) {
    m_volume = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::play() {
    if (m_clip && canPlay("play")) {
        world().audio().playMain(*this);
    }
}

void AudioSource::stop() {
    world().audio().stopMain(*this);
}

void AudioSource::playOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (clip && canPlay("play a one-shot")) {
        world().audio().playOneShot(*this, std::move(clip), volumeScale);
    }
}

bool AudioSource::isPlaying() const {
    return world().audio().isPlaying(*this);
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
