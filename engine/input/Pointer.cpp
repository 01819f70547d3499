#include "engine/input/Pointer.h"

namespace engine {

void Pointer::letGo() {
    while (!m_queue.empty()) {
        const InputEvent event = m_queue.front();
        m_queue.pop_front();
        if (event.isKey() && m_keyHandler) {
            m_keyHandler(event.key, event.kind == InputEvent::Kind::KeyDown);
        }
    }
    release(m_position);
}

void Pointer::sample() {
    m_down = false;
    m_up = false;
    bool changed = false;
    while (!m_queue.empty()) {
        if (m_queue.front().isKey()) {
            expandKey();
            continue;
        }
        const InputEvent event = m_queue.front();
        if (changes(event)) {
            if (changed) {
                return; // the next step's
            }
            changed = true;
        }
        m_queue.pop_front();
        apply(event);
    }
}

void Pointer::expandKey() {
    const InputEvent key = m_queue.front();
    m_queue.pop_front();
    if (!m_keyHandler) {
        return;
    }
    const std::vector<InputEvent> events =
        m_keyHandler(key.key, key.kind == InputEvent::Kind::KeyDown);
    m_queue.insert(m_queue.begin(), events.begin(), events.end());
}

bool Pointer::changes(const InputEvent& event) const {
    return (event.kind == InputEvent::Kind::Press && !m_held) ||
           (event.kind == InputEvent::Kind::Release && m_held);
}

void Pointer::apply(const InputEvent& event) {
    switch (event.kind) {
    case InputEvent::Kind::Press:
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
