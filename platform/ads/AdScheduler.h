#pragma once
// Delivery of the simulated network's events. Every event is due at a game time and
// reaches its ad object on the main thread at the start of a frame (through
// engine::MainThreadQueue), never inside the call that caused it: an event scheduled
// while events are being delivered waits for the next frame. Cancelling an owner's
// events (as a destroyed ad object does) guarantees that none of them arrives.
#include "engine/base/ProcessStatic.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace platform::ads {

class AdScheduler {
public:
    AdScheduler() = delete;

    // Load results and refreshes; what follows a show or a click; the close of a shown ad.
    enum class Channel { Load, Show, Close };

    // A fresh owner id for an ad object.
    static uint64_t newOwner();
    // Delivers in the first frame whose game time reaches now + delay.
    static void schedule(uint64_t owner, Channel channel, float delay,
                         std::function<void()> deliver);
    static void cancel(uint64_t owner, Channel channel);
    static void cancelAll(uint64_t owner);
    static size_t pending() { return s_events.size(); }

private:
    struct Pending {
        uint64_t owner;
        Channel channel;
        double due;
        uint64_t order;
        std::function<void()> deliver;
    };
    static void requestPump();
    static void pump();
    static void deliver(Pending& event);

    static inline engine::ProcessStatic<std::vector<Pending>> s_events;
    static inline engine::ProcessStatic<uint64_t> s_nextOrder{1};
    static inline engine::ProcessStatic<uint64_t> s_nextOwner{1};
    static inline engine::ProcessStatic<bool> s_pumpPosted{false};
};

} // namespace platform::ads
