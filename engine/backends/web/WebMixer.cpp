/*
 * Voices go to the sample mixer only after mix() has been called once; before that, present() just
 * uses them to reorder the queue of clips that prepare() works through.
 */
#include "engine/backends/web/WebMixer.h"

#include "engine/audio/AudioClip.h"

#include <emscripten/emscripten.h>

#include <algorithm>

namespace engine::web {

WebMixer::WebMixer(int outputRate, int outputChannels) : m_samples(outputRate, outputChannels) {}

void WebMixer::present(std::span<const AudioVoice> voices) {
    if (m_heard) {
        m_samples.present(voices);
        return;
    }
    // The clips that sound now come first; made ones have left the queue already.
    for (const AudioVoice& voice : voices) {
        // With the queue A, B, C and voices for C then B, it becomes C, A, B and then B, C, A: the
        // last voice's clip ends up first.
        const auto queued = std::find(m_toMake.begin(), m_toMake.end(), voice.clip);
        if (queued != m_toMake.end() && queued != m_toMake.begin()) {
            m_toMake.erase(queued);
            m_toMake.push_front(voice.clip);
        }
    }
}

void WebMixer::mix(std::span<int16_t> out) {
    m_heard = true;
    m_samples.mix(out);
}

void WebMixer::makeAhead(const std::vector<std::shared_ptr<const AudioClip>>& clips) {
    m_toMake.insert(m_toMake.end(), clips.begin(), clips.end());
}

void WebMixer::prepare(double milliseconds) {
    const double until = emscripten_get_now() + milliseconds;
    // The clock is read between parts, so one long part can overrun the budget. A null clip is
    // just dropped.
    while (!m_toMake.empty() && emscripten_get_now() < until) {
        if (!m_toMake.front() || m_toMake.front()->prepare()) {
            m_toMake.pop_front();
        }
    }
}

} // namespace engine::web
