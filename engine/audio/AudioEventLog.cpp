#include "engine/audio/AudioEventLog.h"

namespace engine {

void AudioEventLog::record(const AudioCue& cue) {
    AudioEvent* slot;
    if (m_slots.size() < kCapacity) {
        if (m_slots.capacity() == 0) {
            m_slots.reserve(kCapacity);
        }
        slot = &m_slots.emplace_back();
    } else {
        slot = &m_slots[m_oldest];
        m_oldest = (m_oldest + 1) % kCapacity;
    }
    slot->time = cue.time;
    slot->source.assign(cue.source);
    slot->clip.assign(cue.clip);
    slot->kind = cue.kind;
    slot->volume = cue.volume;
}

void AudioEventLog::clear() {
    m_slots.clear();
    m_oldest = 0;
}

const AudioEvent& AudioEventLog::operator[](size_t index) const {
    return m_slots[(m_oldest + index) % m_slots.size()];
}

} // namespace engine
