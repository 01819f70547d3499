#include "engine/audio/AudioEventLog.h"

#include <algorithm>

namespace engine {

void AudioEventLog::record(const AudioEvent& cue) {
    setUp();
    const size_t index = (m_oldest + m_count) % kCapacity;
    AudioEvent& slot = m_slots[index];
    if (m_count < kCapacity) {
        ++m_count;
    } else {
        m_oldest = (m_oldest + 1) % kCapacity;
    }
    slot.time = cue.time;
    slot.source = keep(2 * index, cue.source);
    slot.clip = keep(2 * index + 1, cue.clip);
    slot.kind = cue.kind;
    slot.volume = cue.volume;
}

void AudioEventLog::setUp() {
    if (m_names) {
        return;
    }
    m_slots.resize(kCapacity);
    m_names.reset(new char[2 * kCapacity * kNameRoom]); // left unset, filled as events come
}

std::string_view AudioEventLog::keep(size_t place, std::string_view name) {
    if (name.size() <= kNameRoom) {
        char* room = m_names.get() + place * kNameRoom;
        std::copy(name.begin(), name.end(), room);
        return {room, name.size()};
    }
    if (m_longNames.empty()) {
        m_longNames.resize(2 * kCapacity);
    }
    std::string& own = m_longNames[place];
    own.assign(name);
    return own;
}

void AudioEventLog::clear() {
    m_oldest = 0;
    m_count = 0;
}

const AudioEvent& AudioEventLog::operator[](size_t index) const {
    return m_slots[(m_oldest + index) % kCapacity];
}

} // namespace engine
