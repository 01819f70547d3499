/*
 * Serves small blocks from one free list per size class, carving a new block from the newest chunk
 * only when the list is empty. Sizes beyond the last class go straight to the heap in both
 * directions. One mutex guards the lists and chunks.
 */
#include "engine/base/RecycledMemory.h"

#include <array>
#include <mutex>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define CR_POISON(block, size) ASAN_POISON_MEMORY_REGION(block, size)
#define CR_UNPOISON(block, size) ASAN_UNPOISON_MEMORY_REGION(block, size)
#else
#define CR_POISON(block, size) ((void)(block), (void)(size))
#define CR_UNPOISON(block, size) ((void)(block), (void)(size))
#endif

namespace engine {
namespace {

// The link is stored in the free block's own first bytes, so the lists need no memory besides the
// blocks.
struct FreeBlock {
    FreeBlock* next;
};

struct Lists {
    std::mutex mutex;
    std::array<FreeBlock*, RecycledMemory::kClasses> heads{};
    std::vector<std::byte*> chunks;              // every chunk taken, the newest last
    size_t carved = RecycledMemory::kChunkBytes; // bytes of the newest chunk handed out
};

// Never destroyed: blocks may come back during the statics' destruction at exit.
Lists& lists() {
    static Lists* const s_lists = new Lists;
    return *s_lists;
}

// Sizes 1 to 32 give class 0, 33 gives 1 and 2048 gives 63; 2049 gives 64, which is past the last
// class.
size_t classOf(size_t size) {
    return size == 0 ? 0 : (size - 1) / RecycledMemory::kGranule;
}

// The caller holds the mutex. What is left of a chunk too short for the request is not used again.
void* carve(Lists& free, size_t bytes) {
    if (free.carved + bytes > RecycledMemory::kChunkBytes) {
        free.chunks.push_back(static_cast<std::byte*>(::operator new(RecycledMemory::kChunkBytes)));
        free.carved = 0;
        CR_POISON(free.chunks.back(), RecycledMemory::kChunkBytes);
    }
    void* block = free.chunks.back() + free.carved;
    free.carved += bytes;
    return block;
}

} // namespace

void* RecycledMemory::allocate(size_t size) {
    const size_t sizeClass = classOf(size);
    if (sizeClass >= kClasses) {
        return ::operator new(size);
    }
    const size_t bytes = (sizeClass + 1) * kGranule;
    Lists& free = lists();
    void* block = nullptr;
    {
        const std::lock_guard lock(free.mutex);
        if (FreeBlock* head = free.heads[sizeClass]) {
            // Only the link is opened here, because the next line reads it; the whole block is
            // opened below.
            CR_UNPOISON(head, sizeof(FreeBlock));
            free.heads[sizeClass] = head->next;
            block = head;
        } else {
            block = carve(free, bytes);
        }
    }
    CR_UNPOISON(block, bytes);
    return block;
}

// The size must fall in the class the block was allocated with, or it joins the wrong list.
void RecycledMemory::release(void* block, size_t size) {
    if (!block) {
        return;
    }
    const size_t sizeClass = classOf(size);
    if (sizeClass >= kClasses) {
        ::operator delete(block);
        return;
    }
    Lists& free = lists();
    const std::lock_guard lock(free.mutex);
    auto* node = static_cast<FreeBlock*>(block);
    node->next = free.heads[sizeClass];
    free.heads[sizeClass] = node;
    // Comes after the link is written and still under the lock, so no other thread can take the
    // block before it is poisoned.
    CR_POISON(node, (sizeClass + 1) * kGranule);
}

} // namespace engine
