/*
 * Collects reset functions as Registration objects are built and runs them in that order.
 */
#include "engine/core/ProcessStatics.h"

namespace engine {

// A local static, so the list exists before any file's first registration.
std::vector<std::function<void()>>& ProcessStatics::resets() {
    static std::vector<std::function<void()>> list;
    return list;
}

ProcessStatics::Registration::Registration(std::function<void()> reset) {
    resets().push_back(std::move(reset));
}

void ProcessStatics::resetAll() {
    for (auto& reset : resets()) {
        reset();
    }
}

} // namespace engine
