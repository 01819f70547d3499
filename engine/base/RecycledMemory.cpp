#include "engine/base/RecycledMemory.h"

#include <array>
#include <mutex>
#include <vector>

namespace engine {
namespace {

// Under AddressSanitizer every block comes from the heap, so that the sanitizer still
// reports an object never destroyed (a leak) and a use after destruction as it would.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kRecycle = false;
#else
constexpr bool kRecycle = true;
#endif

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

size_t classOf(size_t size) {
    return size == 0 ? 0 : (size - 1) / RecycledMemory::kGranule;
}

void* carve(Lists& free, size_t bytes) {
    if (free.carved + bytes > RecycledMemory::kChunkBytes) {
        free.chunks.push_back(static_cast<std::byte*>(::operator new(RecycledMemory::kChunkBytes)));
        free.carved = 0;
    }
    void* block = free.chunks.back() + free.carved;
    free.carved += bytes;
    return block;
}

} // namespace

void* RecycledMemory::allocate(size_t size) {
    const size_t sizeClass = classOf(size);
    if (!kRecycle || sizeClass >= kClasses) {
        return ::operator new(size);
    }
    const size_t bytes = (sizeClass + 1) * kGranule;
    Lists& free = lists();
    void* block = nullptr;
    {
        const std::lock_guard lock(free.mutex);
        if (FreeBlock* head = free.heads[sizeClass]) {
            free.heads[sizeClass] = head->next;
            block = head;
        } else {
            block = carve(free, bytes);
        }
    }
    return block;
}

bool RecycledMemory::recycles() {
    return kRecycle;
}

void RecycledMemory::release(void* block, size_t size) {
    if (!block) {
        return;
    }
    const size_t sizeClass = classOf(size);
    if (!kRecycle || sizeClass >= kClasses) {
        ::operator delete(block);
        return;
    }
    Lists& free = lists();
    const std::lock_guard lock(free.mutex);
    auto* node = static_cast<FreeBlock*>(block);
    node->next = free.heads[sizeClass];
    free.heads[sizeClass] = node;
}

} // namespace engine
