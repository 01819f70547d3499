#pragma once
// An ad object's event: handlers attach and stay until the owner clears the event.
// Emitting is safe when a handler destroys the ad object itself: once the owner has
// cleared the event (as it does when it is destroyed), no further handler of that
// emission runs. Its state lives in recycled memory: ads are made for every load.
#include "engine/base/RecycledMemory.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace platform::ads {

template <class... Args> class AdEvent {
public:
    using Handler = std::function<void(Args...)>;

    void connect(Handler handler) {
        if (m_state->emitting == 0) {
            std::erase_if(m_state->handlers, [](const Handler& h) { return !h; });
        }
        m_state->handlers.push_back(std::move(handler));
    }
    void clear() {
        for (Handler& handler : m_state->handlers) {
            handler = nullptr;
        }
    }
    size_t handlerCount() const {
        size_t count = 0;
        for (const Handler& handler : m_state->handlers) {
            count += handler ? 1 : 0;
        }
        return count;
    }
    // Handlers connected during the emission wait for the next one.
    void emit(Args... args) const {
        const std::shared_ptr<State> state = m_state; // outlives an owner destroyed inside
        ++state->emitting;
        const size_t count = state->handlers.size();
        for (size_t i = 0; i < count; ++i) {
            const Handler handler = state->handlers[i];
            if (handler) {
                handler(args...);
            }
        }
        --state->emitting;
    }

private:
    struct State {
        // A cleared one stays empty until the next connect.
        std::vector<Handler, engine::RecycledAllocator<Handler>> handlers;
        int emitting = 0;
    };
    std::shared_ptr<State> m_state =
        std::allocate_shared<State>(engine::RecycledAllocator<State>());
};

} // namespace platform::ads
