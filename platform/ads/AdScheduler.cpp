/*
 * Keeps a list of timed events and runs them from a pump posted to the main-thread queue.
 * Scheduling requests a pump, and a pump that leaves events waiting requests the next, so the
 * polling ends once the list is empty. The list and its counters are static and unlocked, shared
 * by every owner.
 */
#include "platform/ads/AdScheduler.h"

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"

#include <exception>
#include <string>

namespace platform::ads {

uint64_t AdScheduler::newOwner() {
    return s_nextOwner++;
}

void AdScheduler::schedule(uint64_t owner, Channel channel, float delay,
                           std::function<void()> deliver) {
    const double due = engine::Clock::timeExact() + static_cast<double>(delay);
    s_events.push_back({owner, channel, due, s_nextOrder++, std::move(deliver)});
    requestPump();
}

void AdScheduler::cancel(uint64_t owner, Channel channel) {
    std::erase_if(s_events,
                  [&](const Pending& e) { return e.owner == owner && e.channel == channel; });
}

void AdScheduler::cancelAll(uint64_t owner) {
    std::erase_if(s_events, [&](const Pending& e) { return e.owner == owner; });
}

void AdScheduler::requestPump() {
    if (!s_pumpPosted) {
        s_pumpPosted = true;
        engine::MainThreadQueue::post([] { pump(); });
    }
}

// Delivers, in due order, the events that are due and were scheduled before this pump;
// delivering may schedule and cancel others.
void AdScheduler::pump() {
    s_pumpPosted = false;
    // Events scheduled by handlers get this order or a higher one, so a zero delay cannot keep the
    // loop running.
    const uint64_t before = s_nextOrder;
    const double now = engine::Clock::timeExact();
    for (;;) {
        auto next = s_events.end();
        for (auto it = s_events.begin(); it != s_events.end(); ++it) {
            const bool ready = it->order < before && it->due <= now;
            // The strict comparison keeps list order on equal due times: ready events due at 5, 3
            // and 3 go out second, third, first.
            if (ready && (next == s_events.end() || it->due < next->due)) {
                next = it;
            }
        }
        if (next == s_events.end()) {
            break;
        }
        // Moved out and erased before the call, as the handler may change the list and invalidate
        // the iterator.
        Pending event = std::move(*next);
        s_events.erase(next);
        deliver(event);
    }
    if (!s_events.empty()) {
        requestPump();
    }
}

// A handler's error must not stop the frame loop nor the other events.
void AdScheduler::deliver(Pending& event) {
    try {
        event.deliver();
    } catch (const std::exception& e) {
        engine::Log::error(std::string("ads: event handler failed: ") + e.what());
    }
}

} // namespace platform::ads
