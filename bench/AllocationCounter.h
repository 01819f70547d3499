#pragma once
// Counts every heap allocation of the process: malloc, calloc, realloc, memalign,
// aligned_alloc and posix_memalign are replaced in the executable and forward to glibc's
// own entry points, so every operator new form (plain, array, nothrow, aligned), which
// ends in one of them, is counted once too. Include this header in exactly one source
// file of a benchmark executable.
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <new>

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* pointer, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* pointer);
}

namespace bench {

inline std::atomic<long> g_allocations{0};

inline long allocations() {
    return g_allocations.load(std::memory_order_relaxed);
}

// Called on every counted allocation while set (not re-entered from inside itself).
inline void (*g_onAllocation)() = nullptr;

inline void countAllocation() {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    static thread_local bool inside = false;
    if (g_onAllocation && !inside) {
        inside = true;
        g_onAllocation();
        inside = false;
    }
}

// True when every allocation path reaches the counter; the benches print it.
inline bool allocationHookSeesEverything() {
    static void* volatile sink = nullptr; // keeps the compiler from dropping the pairs
    struct alignas(64) Wide {
        char bytes[64];
    };
    auto counts = [](auto allocate, auto release) {
        const long before = allocations();
        sink = allocate();
        const bool seen = allocations() > before;
        release(sink);
        return seen;
    };
    bool all = true;
    all &= counts([] { return new int(1); }, [](void* p) { delete static_cast<int*>(p); });
    all &= counts([] { return new int[4]; }, [](void* p) { delete[] static_cast<int*>(p); });
    all &= counts([] { return new (std::nothrow) int(1); },
                  [](void* p) { delete static_cast<int*>(p); });
    all &= counts([] { return new Wide; }, [](void* p) { delete static_cast<Wide*>(p); });
    all &= counts([] { return new (std::nothrow) Wide[2]; },
                  [](void* p) { delete[] static_cast<Wide*>(p); });
    all &= counts([] { return std::malloc(8); }, [](void* p) { std::free(p); });
    all &= counts([] { return std::calloc(2, 8); }, [](void* p) { std::free(p); });
    all &= counts([] { return std::realloc(nullptr, 8); }, [](void* p) { std::free(p); });
    all &= counts([] { return std::aligned_alloc(64, 64); }, [](void* p) { std::free(p); });
    return all;
}

} // namespace bench

extern "C" {
void* malloc(size_t size) {
    bench::countAllocation();
    return __libc_malloc(size);
}
void* calloc(size_t count, size_t size) {
    bench::countAllocation();
    return __libc_calloc(count, size);
}
void* realloc(void* pointer, size_t size) {
    bench::countAllocation();
    return __libc_realloc(pointer, size);
}
void* memalign(size_t alignment, size_t size) {
    bench::countAllocation();
    return __libc_memalign(alignment, size);
}
void* aligned_alloc(size_t alignment, size_t size) {
    bench::countAllocation();
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, size_t alignment, size_t size) {
    if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0) {
        return EINVAL;
    }
    bench::countAllocation();
    void* p = __libc_memalign(alignment, size);
    if (!p && size != 0) {
        return ENOMEM;
    }
    *out = p;
    return 0;
}
void free(void* pointer) {
    __libc_free(pointer);
}
}
