#pragma once
// Storage of the coroutine frames of timed sequences. Frames are carved from blocks of
// 32 KB, the first taken when the first sequence starts, so a sequence of a size not seen
// before costs no heap allocation either. A frame given back is kept on a free list of
// its size class and handed out again. Frames above the largest class come straight
// from the heap. One pool per thread; its blocks go back to the heap when the thread ends.
#include <array>
#include <cstddef>

namespace engine {

class SequenceFramePool {
public:
    static void* allocate(size_t size);
    static void release(void* frame, size_t size);

    // Frames kept for reuse, over all classes (for tests).
    static size_t freeFrames();
    // Blocks taken from the heap so far (for tests).
    static size_t blocks();

private:
    static constexpr size_t kGranule = 64;
    static constexpr size_t kClasses = 32; // up to 2 KB
    static constexpr size_t kBlockBytes = 32 * 1024;

    struct FreeFrame {
        FreeFrame* next;
    };
    // A block's first granule holds the link to the block taken before it.
    struct Block {
        Block* previous;
    };
    struct Lists {
        std::array<FreeFrame*, kClasses> heads{};
        size_t count = 0;
        Block* newest = nullptr;
        size_t blockCount = 0;
        size_t carved = kBlockBytes; // bytes of the newest block handed out
        ~Lists();
    };
    static Lists& lists();
    static size_t classOf(size_t size) { return (size + kGranule - 1) / kGranule - 1; }
    static void* carve(Lists& _lists, size_t _bytes);
};

} // namespace engine
