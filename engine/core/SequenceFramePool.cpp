/*
 * Serves frames from the free list of their size class, or else cuts them from the newest block. A
 * released frame's own first bytes become its list link, so the pool needs no other bookkeeping
 * memory. Blocks are chained the same way and are freed only together with the thread's lists.
 */
#include "engine/core/SequenceFramePool.h"

#include <new>

namespace engine {

SequenceFramePool::Lists::~Lists() {
    while (newest) {
        Block* previous = newest->previous;
        ::operator delete(newest);
        newest = previous;
    }
}

SequenceFramePool::Lists& SequenceFramePool::lists() {
    static thread_local Lists s_lists;
    return s_lists;
}

void* SequenceFramePool::carve(Lists& _lists, size_t _bytes) {
    // carved starts at kBlockBytes, so the first call takes a block as well. After the 64-byte
    // link a block holds 127 frames of 256 bytes; another would end at 32832, past 32768, and the
    // rest stays unused.
    if (_lists.carved + _bytes > kBlockBytes) {
        auto* block = static_cast<Block*>(::operator new(kBlockBytes));
        block->previous = _lists.newest;
        _lists.newest = block;
        ++_lists.blockCount;
        _lists.carved = kGranule;
    }
    void* frame = reinterpret_cast<std::byte*>(_lists.newest) + _lists.carved;
    _lists.carved += _bytes;
    return frame;
}

void* SequenceFramePool::allocate(size_t size) {
    // 200 bytes fall in class 3 and get 256; 2048 bytes fall in class 31, the last one pooled.
    const size_t sizeClass = classOf(size);
    if (sizeClass >= kClasses) {
        return ::operator new(size);
    }
    Lists& free = lists();
    if (FreeFrame* frame = free.heads[sizeClass]) {
        free.heads[sizeClass] = frame->next;
        --free.count;
        return frame;
    }
    return carve(free, (sizeClass + 1) * kGranule);
}

void SequenceFramePool::release(void* frame, size_t size) {
    // The size must be the one given to allocate, as it alone tells which list, or the heap, the
    // frame belongs to.
    const size_t sizeClass = classOf(size);
    if (!frame) {
        return;
    }
    if (sizeClass >= kClasses) {
        ::operator delete(frame);
        return;
    }
    Lists& free = lists();
    auto* node = static_cast<FreeFrame*>(frame);
    node->next = free.heads[sizeClass];
    free.heads[sizeClass] = node;
    ++free.count;
}

size_t SequenceFramePool::freeFrames() {
    return lists().count;
}

size_t SequenceFramePool::blocks() {
    return lists().blockCount;
}

} // namespace engine
