/*
 * Records events in a ring whose slots are made on first use and then overwritten in turn.
 */
#include "engine/audio/AudioEventLog.h"

namespace engine {

void AudioEventLog::record(const AudioEvent& cue) {
    if (m_slots.empty()) {
        m_slots.resize(kCapacity);
    }
    // When full this is the oldest slot: with m_oldest 5, (5 + 1024) % 1024 is 5, and the oldest
    // then becomes 6.
    const size_t index = (m_oldest + m_count) % kCapacity;
    AudioEvent& slot = m_slots[index];
    if (m_count < kCapacity) {
        ++m_count;
    } else {
        m_oldest = (m_oldest + 1) % kCapacity;
    }
    slot.time = cue.time;
    slot.source = m_names.keep(2 * index, cue.source);
    slot.clip = m_names.keep(2 * index + 1, cue.clip);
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
