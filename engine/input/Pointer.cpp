/*
 * Turns queued input events into the pointer state of one step. push appends at the back, sample
 * takes events from m_head on, and apply updates the held state and position. A key reaching the
 * front is first replaced by its pointer events, which sample then reads like the others.
 */
#include "engine/input/Pointer.h"

#include <algorithm>

namespace engine {

void Pointer::push(const InputEvent& event) {
    // Used slots are dropped only when the vector is full: with capacity 8 and m_head at 3, five
    // events move down and the append needs no allocation.
    if (m_head > 0 && m_queue.size() == m_queue.capacity()) {
        m_queue.erase(m_queue.begin(), m_queue.begin() + static_cast<std::ptrdiff_t>(m_head));
        m_head = 0;
    }
    m_queue.push_back(event);
}

void Pointer::popFront() {
    if (++m_head == m_queue.size()) {
        m_queue.clear();
        m_head = 0;
    }
}

void Pointer::letGo() {
    while (!queueEmpty()) {
        // Copied because popFront may clear the queue before the handler is called.
        const InputEvent event = front();
        popFront();
        if (event.isKey() && m_keyHandler) {
            m_keyHandler(event.key, event.kind == InputEvent::Kind::KeyDown);
        }
    }
    // When nothing is held, apply ignores this release.
    release(m_position);
}

void Pointer::sample() {
    m_down = false;
    m_up = false;
    bool changed = false;
    while (!queueEmpty()) {
        if (front().isKey()) {
            expandKey();
            continue;
        }
        const InputEvent event = front();
        if (changes(event)) {
            // Press, release, press queued together take three samples, one change each.
            if (changed) {
                return; // the next step's
            }
            changed = true;
        }
        popFront();
        apply(event);
    }
}

// The key's events take the key's place and the free room before it; only when there is
// none do the events behind move up.
void Pointer::expandKey() {
    const InputEvent key = front();
    if (!m_keyHandler) {
        popFront();
        return;
    }
    const KeyEvents events = m_keyHandler(key.key, key.kind == InputEvent::Kind::KeyDown);
    ++m_head; // the key's place is free; the queue may be empty now, but is not cleared
    // A key at index 0 standing for two events needs one inserted slot; a key at index 4 writes
    // them to 3 and 4 without shifting.
    if (events.size() > m_head) {
        const auto at = m_queue.begin() + static_cast<std::ptrdiff_t>(m_head);
        m_queue.insert(at, events.size() - m_head, InputEvent{});
        m_head = events.size();
    }
    m_head -= events.size();
    std::copy(events.begin(), events.end(), m_queue.begin() + static_cast<std::ptrdiff_t>(m_head));
    if (queueEmpty()) {
        m_queue.clear();
        m_head = 0;
    }
}

bool Pointer::changes(const InputEvent& event) const {
    return (event.kind == InputEvent::Kind::Press && !m_held) ||
           (event.kind == InputEvent::Kind::Release && m_held);
}

void Pointer::apply(const InputEvent& event) {
    switch (event.kind) {
    case InputEvent::Kind::Press:
        // A second press in the same step must not clear the first one's mark.
        m_down = m_down || !m_held;
        m_held = true;
        m_position = event.point;
        break;
    case InputEvent::Kind::Move:
        if (m_held) {
            m_position = event.point;
        }
        break;
    case InputEvent::Kind::Release:
        if (m_held) {
            m_up = true;
            m_held = false;
            m_position = event.point;
        }
        break;
    case InputEvent::Kind::KeyDown:
    case InputEvent::Kind::KeyUp:
        break; // expanded before
    }
}

} // namespace engine
