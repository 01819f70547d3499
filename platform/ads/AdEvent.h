#pragma once
// An ad object's event: handlers attach and stay until the owner clears the event.
// Emitting is safe when a handler destroys the ad object itself: once the owner has
// cleared the event (as it does when it is destroyed), no further handler of that
// emission runs.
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
        std::vector<Handler> handlers; // a cleared one stays empty until the next connect
        int emitting = 0;
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

} // namespace platform::ads
