#pragma once
// The most recent sound events, oldest first, in a ring of fixed size: a game that runs
// for hours keeps only the last kCapacity events. The ring and one block with room for
// the names are made with the first event (a longer name grows a text of its own for its
// place, kept for the next names there); after that recording does not allocate.
#include "engine/audio/AudioEvent.h"
#include "engine/base/TextSlots.h"

#include <cstddef>
#include <iterator>
#include <string_view>
#include <vector>

namespace engine {

class AudioEventLog {
public:
    static constexpr size_t kCapacity = 1024;
    static constexpr size_t kNameRoom = 32;

    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = AudioEvent;
        using difference_type = std::ptrdiff_t;
        using pointer = const AudioEvent*;
        using reference = const AudioEvent&;

        Iterator() = default;
        Iterator(const AudioEventLog* log, size_t index) : m_log(log), m_index(index) {}
        reference operator*() const { return (*m_log)[m_index]; }
        pointer operator->() const { return &(*m_log)[m_index]; }
        Iterator& operator++() {
            ++m_index;
            return *this;
        }
        Iterator operator++(int) {
            Iterator old = *this;
            ++m_index;
            return old;
        }
        friend bool operator==(const Iterator& a, const Iterator& b) {
            return a.m_index == b.m_index;
        }

    private:
        const AudioEventLog* m_log = nullptr;
        size_t m_index = 0;
    };

    void record(const AudioEvent& cue);
    void clear();

    size_t size() const { return m_count; }
    bool empty() const { return m_count == 0; }
    // Index 0 is the oldest event kept.
    const AudioEvent& operator[](size_t index) const;
    const AudioEvent& back() const { return (*this)[size() - 1]; }
    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, size()}; }

private:
    std::vector<AudioEvent> m_slots;
    TextSlots m_names{2 * kCapacity, kNameRoom}; // a slot's source and clip names
    size_t m_oldest = 0;                         // slot of index 0
    size_t m_count = 0;
};

} // namespace engine
