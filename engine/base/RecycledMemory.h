#pragma once
// Memory for the objects a running game makes and destroys again and again (scene objects
// made from templates and their components, the ad network's ad objects, the lists inside
// them): a block given back goes on a free list of its size class and is handed out
// again, so steady play takes no new memory from the heap. Blocks are carved from chunks
// of kChunkBytes that are kept until the process ends, so that an object a static holds
// may still go back at exit. Blocks above the largest class come straight from the heap.
// Any thread may use it. Under AddressSanitizer a block is poisoned while it is free, so
// a use after destruction is still reported.
#include <cstddef>
#include <new>

namespace engine {

class RecycledMemory {
public:
    RecycledMemory() = delete;

    static constexpr size_t kGranule = 32; // the classes' step (blocks align as new aligns)
    static constexpr size_t kClasses = 64; // up to 2 KB
    static constexpr size_t kChunkBytes = 64 * 1024;

    static void* allocate(size_t size);
    static void release(void* block, size_t size);
};

// The allocator of standard containers whose storage is recycled.
template <class T> class RecycledAllocator {
public:
    static_assert(alignof(T) <= alignof(std::max_align_t), "recycled blocks are not over-aligned");
    using value_type = T;

    RecycledAllocator() = default;
    template <class U> RecycledAllocator(const RecycledAllocator<U>&) {}

    T* allocate(size_t count) {
        return static_cast<T*>(RecycledMemory::allocate(count * sizeof(T)));
    }
    void deallocate(T* block, size_t count) { RecycledMemory::release(block, count * sizeof(T)); }

    template <class U> bool operator==(const RecycledAllocator<U>&) const { return true; }
};

// A base whose objects, and those of every class derived from it, live in recycled memory
// (over-aligned ones come from the heap).
class RecycledObject {
public:
    static void* operator new(size_t size) { return RecycledMemory::allocate(size); }
    static void operator delete(void* block, size_t size) { RecycledMemory::release(block, size); }
    static void* operator new(size_t size, std::align_val_t alignment) {
        return ::operator new(size, alignment);
    }
    static void operator delete(void* block, size_t size, std::align_val_t alignment) {
        ::operator delete(block, size, alignment);
    }
};

} // namespace engine
