#pragma once
// Timed sequences: C++20 coroutines started on a component under a name.
//
//   engine::Sequence C_Fader::Ramp() {
//       while (...) { ...; co_await engine::NextFrame{}; }
//       co_await engine::WaitSeconds{0.144f};
//       co_await startSequence("Other", Other());   // until that one has ended
//   }
//
// Starting one runs it at once up to its first wait. The world resumes it: the next
// frame, in the first frame whose game time reaches start + N, or in the frame the
// awaited sequence ends. A sequence's frame is owned by the world and destroyed when
// it ends, is stopped, its object is deactivated or its component destroyed.
#include "engine/core/Coroutine.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

class Component;
struct SequenceState;

class Sequence {
public:
    struct promise_type {
        SequenceState* state = nullptr;
        Sequence get_return_object() {
            return Sequence(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        // Frames come from the sequence frame pool.
        static void* operator new(size_t size);
        static void operator delete(void* frame, size_t size);
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Sequence(Sequence&& other) noexcept : m_handle(other.m_handle) { other.m_handle = {}; }
    Sequence& operator=(Sequence&&) = delete;
    Sequence(const Sequence&) = delete;
    ~Sequence();

    // Hands the coroutine frame over to the scheduler.
    Handle release();

private:
    explicit Sequence(Handle h) : m_handle(h) {}
    Handle m_handle;
};

// Identifies one started sequence; awaiting it waits until it has ended.
class SequenceHandle {
public:
    SequenceHandle() = default;
    explicit SequenceHandle(uint64_t id) : m_id(id) {}
    uint64_t id() const { return m_id; }
    bool running() const;

    bool await_ready() const { return !running(); }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const {}

private:
    uint64_t m_id = 0;
};

// Resume in the next frame.
struct NextFrame {
    bool await_ready() const { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const {}
};

// Resume in the first frame whose game time reaches now + seconds.
struct WaitSeconds {
    float seconds;
    bool await_ready() const { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const {}
};

enum class SequenceWait { None, NextFrame, Seconds, Sequence, Ready };

// Scheduler record of one running sequence (owned by the world).
struct SequenceState {
    Component* owner = nullptr;
    std::string name;
    Sequence::Handle handle;
    uint64_t id = 0;
    SequenceWait wait = SequenceWait::None;
    double resumeAt = 0;
    long suspendedFrame = 0;
    uint64_t waitFor = 0;
    bool running = false;
    bool cancelled = false;
    bool finished = false;
};

} // namespace engine
