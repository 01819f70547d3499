#include "engine/audio/AudioClip.h"

#include <algorithm>

namespace engine {

const std::vector<int16_t>& AudioClip::samples() const {
    if (!m_pending) {
        return m_samples;
    }
    Pending& pending = *m_pending;
    std::call_once(pending.once, [&pending, this] {
        pending.samples = pending.render();
        pending.samples.resize(pending.frameCount * static_cast<size_t>(std::max(channels, 0)), 0);
        pending.render = nullptr;
    });
    return pending.samples;
}

void AudioClip::setSamples(std::vector<int16_t> samples) {
    m_samples = std::move(samples);
    m_pending.reset();
}

void AudioClip::setRender(size_t frameCount, Render render) {
    m_samples.clear();
    m_pending = std::make_shared<Pending>();
    m_pending->render = std::move(render);
    m_pending->frameCount = frameCount;
}

size_t AudioClip::frameCount() const {
    if (m_pending) {
        return m_pending->frameCount;
    }
    return channels > 0 ? m_samples.size() / static_cast<size_t>(channels) : 0;
}

double AudioClip::length() const {
    return sampleRate > 0 ? static_cast<double>(frameCount()) / sampleRate : 0.0;
}

} // namespace engine
