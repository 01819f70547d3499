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

void MainThreadQueue::drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex());
        if (queue().empty()) {
            return;
        }
        batch.swap(queue());
    }
    for (auto& callback : batch) {
        callback();
    }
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
