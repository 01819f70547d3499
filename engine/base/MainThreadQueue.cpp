#include "engine/base/MainThreadQueue.h"

namespace engine {

std::mutex& MainThreadQueue::mutex() {
    static std::mutex m;
    return m;
}

std::vector<std::function<void()>>& MainThreadQueue::queue() {
    static std::vector<std::function<void()>> q;
    return q;
}

void MainThreadQueue::post(std::function<void()> callback) {
    std::lock_guard lock(mutex());
    queue().push_back(std::move(callback));
}

// The batch runs from a list that the next drain takes again (a drain inside a callback
// makes one of its own), so the queue and the batch keep their storage from frame to frame.
void MainThreadQueue::drain() {
    static std::vector<std::function<void()>> spare;
    std::vector<std::function<void()>> batch = std::move(spare);
    {
        std::lock_guard lock(mutex());
        if (queue().empty()) {
            spare = std::move(batch);
            return;
        }
        batch.swap(queue());
    }
    for (auto& callback : batch) {
        callback();
    }
    batch.clear();
    spare = std::move(batch);
}

size_t MainThreadQueue::pending() {
    std::lock_guard lock(mutex());
    return queue().size();
}

void MainThreadQueue::clear() {
    std::lock_guard lock(mutex());
    queue().clear();
}

} // namespace engine
