/*
 * Connects coroutines to their scheduler records. Each await_suspend only writes into the record
 * what the sequence waits for and returns, leaving the resuming to the scheduler. The record must
 * therefore be set in the promise before the body reaches its first wait.
 */
#include "engine/core/Sequence.h"

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SequenceFramePool.h"

#include <exception>

namespace engine {

void Sequence::promise_type::unhandled_exception() {
    try {
        // Rethrown to learn its type. Nothing leaves this function, so the coroutine goes on to
        // its final suspend and ends like one that returned.
        throw;
    } catch (const std::exception& e) {
        Log::error(std::string("sequence ") + (state ? state->name : "?") + " failed: " + e.what());
    } catch (...) {
        Log::error(std::string("sequence ") + (state ? state->name : "?") + " failed");
    }
}

void* Sequence::promise_type::operator new(size_t size) {
    return SequenceFramePool::allocate(size);
}

void Sequence::promise_type::operator delete(void* frame, size_t size) {
    SequenceFramePool::release(frame, size);
}

Sequence::~Sequence() {
    if (m_handle) {
        m_handle.destroy();
    }
}

Sequence::Handle Sequence::release() {
    Handle h = m_handle;
    // Emptied so that the destructor does not destroy a frame the caller now owns.
    m_handle = {};
    return h;
}

// Id 0, that of a default handle, never runs, so awaiting such a handle goes on at once.
bool SequenceHandle::running() const {
    return m_id != 0 && Scene::hasCurrent() && Scene::current().isSequenceRunning(m_id);
}

void SequenceHandle::await_suspend(Sequence::Handle h) const {
    SequenceState& s = *h.promise().state;
    s.wait = SequenceWait::Sequence;
    s.waitFor = m_id;
}

void NextFrame::await_suspend(Sequence::Handle h) const {
    SequenceState& s = *h.promise().state;
    s.wait = SequenceWait::NextFrame;
    s.suspendedFrame = Scene::current().frame();
}

void WaitSeconds::await_suspend(Sequence::Handle h) const {
    SequenceState& s = *h.promise().state;
    s.wait = SequenceWait::Seconds;
    // An absolute game time: 0.5 seconds awaited at 10.0 gives 10.5.
    s.resumeAt = Clock::timeExact() + static_cast<double>(seconds);
}

} // namespace engine
