/*
 * Gives a clip its samples, either stored by setSamples() or rendered on demand after setRender().
 * samples() and prepare() both end in finish(), which does the work once under the pending state's
 * mutex and then sets `made`; a reader that sees the flag skips the lock. The two setters replace
 * the clip's state without that lock, so call them before other threads use the clip.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>

namespace engine {

const std::vector<int16_t>& AudioClip::samples() const {
    if (!m_pending) {
        return m_samples;
    }
    Pending& pending = *m_pending;
    if (!pending.made.load(std::memory_order_acquire)) {
        const std::lock_guard lock(pending.mutex);
        finish(pending);
    }
    return pending.samples;
}

bool AudioClip::prepare() const {
    if (!m_pending || m_pending->made.load(std::memory_order_acquire)) {
        return true;
    }
    Pending& pending = *m_pending;
    const std::lock_guard lock(pending.mutex);
    if (!pending.made.load(std::memory_order_relaxed) && pending.step && pending.step()) {
        return false;
    }
    finish(pending);
    return true;
}

void AudioClip::finish(Pending& pending) const {
    // Another thread may have finished the render while this one waited for the mutex.
    if (pending.made.load(std::memory_order_relaxed)) {
        return;
    }
    while (pending.step && pending.step()) {
    }
    pending.samples = pending.render();
    pending.samples.resize(pending.frameCount * static_cast<size_t>(std::max(channels, 0)), 0);
    pending.render = nullptr;
    pending.step = nullptr;
    // Stored last, with release: a thread that loads true with acquire also sees the finished
    // samples.
    pending.made.store(true, std::memory_order_release);
}

void AudioClip::setSamples(std::vector<int16_t> samples) {
    m_samples = std::move(samples);
    m_pending.reset();
}

void AudioClip::setRender(size_t frameCount, Render render, Step step) {
    m_samples.clear();
    // A new state rather than a reused one, so copies of the clip keep the rendering they share.
    m_pending = std::make_shared<Pending>();
    m_pending->render = std::move(render);
    m_pending->step = std::move(step);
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
