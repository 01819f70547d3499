#pragma once
// Storage of the coroutine frames of timed sequences. A frame given back is kept on a
// free list of its size class and handed out again, so a game that keeps starting the
// same sequences stops allocating once each kind has run. Frames above the largest
// class come straight from the heap. One pool per thread.
#include <array>
#include <cstddef>

namespace engine {

class SequenceFramePool {
public:
    static void* allocate(size_t size);
    static void release(void* frame, size_t size);

    // Frames kept for reuse, over all classes (for tests).
    static size_t freeFrames();

private:
    static constexpr size_t kGranule = 64;
    static constexpr size_t kClasses = 32; // up to 2 KB

    struct FreeFrame {
        FreeFrame* next;
    };
    struct Lists {
        std::array<FreeFrame*, kClasses> heads{};
        size_t count = 0;
        ~Lists();
    };
    static Lists& lists();
    static size_t classOf(size_t size) { return (size + kGranule - 1) / kGranule - 1; }
};

} // namespace engine
