// A heap allocation counter loaded into another program with LD_PRELOAD, so that a whole
// process is counted from outside, start to exit, without building it differently.
//
// It takes over malloc, calloc, realloc, memalign, aligned_alloc and posix_memalign (every
// operator new ends in one of them), counts each call and hands it on to the C library's
// own function, found with dlsym. dlsym may itself allocate while it looks the functions
// up; those few requests are served from a small static arena, and free ignores pointers
// into it.
//
// Environment:
//   CR_ALLOCATION_COUNT_FILE   at exit, the number of allocations is written there
//   CR_ALLOCATION_TRACE_FILE   optional: the call stacks of allocations are written there
//   CR_ALLOCATION_TRACE_FROM   the first allocation (counted from 0) whose stack is written
//   CR_ALLOCATION_TRACE_COUNT  how many stacks are written (default 200)
// A stack is written as "allocation N" and one address per line (backtrace_symbols_fd),
// for addr2line or gdb.
#include <dlfcn.h>
#include <errno.h>
#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

using MallocFn = void* (*)(size_t);
using CallocFn = void* (*)(size_t, size_t);
using ReallocFn = void* (*)(void*, size_t);
using MemalignFn = void* (*)(size_t, size_t);
using PosixMemalignFn = int (*)(void**, size_t, size_t);
using FreeFn = void (*)(void*);

struct RealFunctions {
    MallocFn malloc = nullptr;
    CallocFn calloc = nullptr;
    ReallocFn realloc = nullptr;
    MemalignFn memalign = nullptr;
    MemalignFn aligned_alloc = nullptr;
    PosixMemalignFn posix_memalign = nullptr;
    FreeFn free = nullptr;
};

// Published once every function is known; until then requests go to the arena.
std::atomic<const RealFunctions*> g_real{nullptr};
std::atomic<long> g_allocations{0};
std::atomic<bool> g_resolving{false};

// Requests made while dlsym runs, before the real functions are known.
constexpr size_t kArenaBytes = 64 * 1024;
alignas(64) unsigned char g_arena[kArenaBytes];
std::atomic<size_t> g_arenaUsed{0};

bool inArena(const void* pointer) {
    const auto* bytes = static_cast<const unsigned char*>(pointer);
    return bytes >= g_arena && bytes < g_arena + kArenaBytes;
}

void* arenaAllocate(size_t size, size_t alignment = alignof(std::max_align_t)) {
    const auto base = reinterpret_cast<uintptr_t>(g_arena);
    size_t used = g_arenaUsed.load();
    size_t start = 0;
    do {
        start = static_cast<size_t>((base + used + alignment - 1) / alignment * alignment - base);
        if (start > kArenaBytes || size > kArenaBytes - start) {
            return nullptr;
        }
    } while (!g_arenaUsed.compare_exchange_weak(used, start + size));
    return g_arena + start; // static storage, never handed out twice: zero, as calloc promises
}

template <typename Function> Function lookUp(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

// Looks the C library's functions up once; a request made meanwhile (by dlsym itself, or
// by another thread) gets null here and is served from the arena.
const RealFunctions* real() {
    if (const RealFunctions* known = g_real.load(std::memory_order_acquire)) {
        return known;
    }
    bool expected = false;
    if (!g_resolving.compare_exchange_strong(expected, true)) {
        return nullptr;
    }
    static RealFunctions found;
    found.malloc = lookUp<MallocFn>("malloc");
    found.calloc = lookUp<CallocFn>("calloc");
    found.realloc = lookUp<ReallocFn>("realloc");
    found.memalign = lookUp<MemalignFn>("memalign");
    found.aligned_alloc = lookUp<MemalignFn>("aligned_alloc");
    found.posix_memalign = lookUp<PosixMemalignFn>("posix_memalign");
    found.free = lookUp<FreeFn>("free");
    g_real.store(&found, std::memory_order_release);
    return &found;
}

// The optional stack trace of allocations from a chosen one on.
struct Trace {
    int fd = -1;
    long from = 0;
    long count = 200;
};

Trace g_trace;
__attribute__((tls_model("initial-exec"))) thread_local bool t_tracing = false;

long numberFromEnvironment(const char* name, long fallback) {
    const char* text = getenv(name);
    if (!text || !*text) {
        return fallback;
    }
    char* end = nullptr;
    const long value = strtol(text, &end, 10);
    return (*end == '\0' && value >= 0) ? value : fallback;
}

void writeText(int fd, const char* text) {
    size_t left = strlen(text);
    while (left > 0) {
        const ssize_t written = write(fd, text, left);
        if (written <= 0) {
            return;
        }
        text += written;
        left -= static_cast<size_t>(written);
    }
}

// Decimal text of a non-negative number, into a buffer of at least 24 characters.
const char* decimal(long value, char* buffer) {
    char* end = buffer + 23;
    *end = '\0';
    char* digit = end;
    do {
        *--digit = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0);
    return digit;
}

void traceStack(long index) {
    if (g_trace.fd < 0 || index < g_trace.from || index >= g_trace.from + g_trace.count ||
        t_tracing) {
        return;
    }
    t_tracing = true;
    void* frames[48];
    const int depth = backtrace(frames, 48);
    char buffer[24];
    writeText(g_trace.fd, "allocation ");
    writeText(g_trace.fd, decimal(index, buffer));
    writeText(g_trace.fd, "\n");
    backtrace_symbols_fd(frames + 2, depth > 2 ? depth - 2 : 0, g_trace.fd);
    t_tracing = false;
}

void count() {
    if (t_tracing) {
        return; // the tracer's own requests are not the program's
    }
    traceStack(g_allocations.fetch_add(1, std::memory_order_relaxed));
}

__attribute__((constructor)) void openTrace() {
    const char* path = getenv("CR_ALLOCATION_TRACE_FILE");
    if (!path || !*path) {
        return;
    }
    g_trace.from = numberFromEnvironment("CR_ALLOCATION_TRACE_FROM", 0);
    g_trace.count = numberFromEnvironment("CR_ALLOCATION_TRACE_COUNT", 200);
    t_tracing = true;
    void* warmUp[1];
    backtrace(warmUp, 1); // loads the unwinder now, not inside a counted allocation
    g_trace.fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    t_tracing = false;
}

__attribute__((destructor)) void writeCount() {
    const char* path = getenv("CR_ALLOCATION_COUNT_FILE");
    if (!path || !*path) {
        return;
    }
    const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        return;
    }
    char buffer[24];
    writeText(fd, decimal(g_allocations.load(), buffer));
    writeText(fd, "\n");
    close(fd);
}

} // namespace

extern "C" {

void* malloc(size_t size) {
    count();
    const RealFunctions* c = real();
    return c ? c->malloc(size) : arenaAllocate(size);
}

void* calloc(size_t items, size_t size) {
    count();
    if (const RealFunctions* c = real()) {
        return c->calloc(items, size);
    }
    return (size == 0 || items <= kArenaBytes / size) ? arenaAllocate(items * size) : nullptr;
}

void* realloc(void* pointer, size_t size) {
    count();
    const RealFunctions* c = real();
    if (c && !inArena(pointer)) {
        return c->realloc(pointer, size);
    }
    void* moved = c ? c->malloc(size) : arenaAllocate(size);
    if (moved && pointer) { // an arena block: copy what it may hold
        const auto room =
            static_cast<size_t>(g_arena + kArenaBytes - static_cast<unsigned char*>(pointer));
        memcpy(moved, pointer, size < room ? size : room);
    }
    return moved;
}

void* memalign(size_t alignment, size_t size) {
    count();
    const RealFunctions* c = real();
    return c ? c->memalign(alignment, size) : arenaAllocate(size, alignment);
}

void* aligned_alloc(size_t alignment, size_t size) {
    count();
    const RealFunctions* c = real();
    return c ? c->aligned_alloc(alignment, size) : arenaAllocate(size, alignment);
}

int posix_memalign(void** out, size_t alignment, size_t size) {
    count();
    if (const RealFunctions* c = real()) {
        return c->posix_memalign(out, alignment, size);
    }
    void* block = arenaAllocate(size, alignment);
    if (!block) {
        return ENOMEM;
    }
    *out = block;
    return 0;
}

void free(void* pointer) {
    if (!pointer || inArena(pointer)) {
        return;
    }
    if (const RealFunctions* c = real()) {
        c->free(pointer);
    }
}

} // extern "C"
