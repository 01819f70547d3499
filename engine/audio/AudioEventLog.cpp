#include "engine/audio/AudioEventLog.h"

namespace engine {

void AudioEventLog::record(const AudioCue& cue) {
    if (m_slots.empty()) {
        m_slots.resize(kCapacity);
        for (AudioEvent& slot : m_slots) {
            slot.source.reserve(kNameRoom);
            slot.clip.reserve(kNameRoom);
        }
    }
    AudioEvent& slot = m_slots[(m_oldest + m_count) % kCapacity];
    if (m_count < kCapacity) {
        ++m_count;
    } else {
        m_oldest = (m_oldest + 1) % kCapacity;
    }
    slot.time = cue.time;
    slot.source.assign(cue.source);
    slot.clip.assign(cue.clip);
    slot.kind = cue.kind;
    slot.volume = cue.volume;
}

void AudioEventLog::clear() {
    m_oldest = 0;
    m_count = 0;
}

const AudioEvent& AudioEventLog::operator[](size_t index) const {
    return m_slots[(m_oldest + index) % kCapacity];
}

} // namespace engine
