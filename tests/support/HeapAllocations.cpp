/*
 * Counts mallocs into a thread-local total through a sanitizer hook. A counter notes the total
 * when it is made and count subtracts that, so nested counters each measure their own span.
 */
#include "tests/support/HeapAllocations.h"

#include <cstddef>

// Weak, so a build without a sanitizer still links; the address is then null, which installHooks
// tests before calling.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*,
                                                                             size_t),
                                                         void (*free_hook)(const volatile void*))
    __attribute__((weak));

namespace testing_support {
namespace {

thread_local long t_allocations = 0;
thread_local int t_counters = 0;

void onMalloc(const volatile void*, size_t) {
    if (t_counters > 0) {
        ++t_allocations;
    }
}

void onFree(const volatile void*) {}

bool installHooks() {
    return __sanitizer_install_malloc_and_free_hooks &&
           __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree) != 0;
}

} // namespace

bool HeapAllocations::available() {
    // The static local installs the hooks once per process.
    static const bool installed = installHooks();
    return installed;
}

HeapAllocations::HeapAllocations() : m_start(t_allocations) {
    available();
    ++t_counters;
}

HeapAllocations::~HeapAllocations() {
    --t_counters;
}

long HeapAllocations::count() const {
    return t_allocations - m_start;
}

} // namespace testing_support
