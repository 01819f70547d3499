#pragma once
// An ad object's event: handlers attach and detach by id. Emitting is safe when a
// handler destroys the ad object itself: once the owner has cleared the event (as it
// does when it is destroyed), no further handler of that emission runs.
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace platform::ads {

template <class... Args> class AdEvent {
public:
    using Handler = std::function<void(Args...)>;

    int connect(Handler handler) {
        if (m_state->emitting == 0) {
            std::erase_if(m_state->slots, [](const Slot& s) { return !s.handler; });
        }
        m_state->slots.push_back({m_nextId, std::move(handler)});
        return m_nextId++;
    }
    void disconnect(int id) {
        for (Slot& slot : m_state->slots) {
            if (slot.id == id) {
                slot.handler = nullptr;
            }
        }
    }
    void clear() {
        for (Slot& slot : m_state->slots) {
            slot.handler = nullptr;
        }
    }
    size_t handlerCount() const {
        size_t count = 0;
        for (const Slot& slot : m_state->slots) {
            count += slot.handler ? 1 : 0;
        }
        return count;
    }
    // Handlers connected during the emission wait for the next one.
    void emit(Args... args) const {
        const std::shared_ptr<State> state = m_state; // outlives an owner destroyed inside
        ++state->emitting;
        const size_t count = state->slots.size();
        for (size_t i = 0; i < count; ++i) {
            const Handler handler = state->slots[i].handler;
            if (handler) {
                handler(args...);
            }
        }
        --state->emitting;
    }

private:
    struct Slot {
        int id;
        Handler handler;
    };
    struct State {
        std::vector<Slot> slots;
        int emitting = 0;
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
    int m_nextId = 1;
};

} // namespace platform::ads
