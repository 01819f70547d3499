#pragma once
// Callbacks posted by platform services (ad network, host side, dialogs) that must
// reach the game on the main thread between frames, never inside the call that
// caused them. The world drains the queue at the start of every frame.
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
public:
    // Thread-safe; the callback runs at the next drain, which is never the current call.
    static void post(std::function<void()> callback);
    // Runs the callbacks posted before this call; ones they post wait for the next drain.
    static void drain();
    static size_t pending();
    static void clear();

private:
    static std::mutex& mutex();
    static std::vector<std::function<void()>>& queue();
};

} // namespace engine
