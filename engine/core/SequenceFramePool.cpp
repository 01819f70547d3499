#include "engine/core/SequenceFramePool.h"

#include <new>

namespace engine {

SequenceFramePool::Lists::~Lists() {
    for (FreeFrame*& head : heads) {
        while (head) {
            FreeFrame* next = head->next;
            ::operator delete(head);
            head = next;
        }
    }
}

SequenceFramePool::Lists& SequenceFramePool::lists() {
    static thread_local Lists s_lists;
    return s_lists;
}

void* SequenceFramePool::allocate(size_t size) {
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
    return ::operator new((sizeClass + 1) * kGranule);
}

void SequenceFramePool::release(void* frame, size_t size) {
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

} // namespace engine
