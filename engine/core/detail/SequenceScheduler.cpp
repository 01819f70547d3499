/*
 * Drives coroutines through a list of records kept in start order. start puts a sequence's handle
 * into a record and runs its first step; the per-frame resume steps the records whose wait has
 * ended, and compact then moves finished ones to the spare list. Ending a sequence only marks its
 * record and destroys the coroutine, so records stay in place while a loop or a step still refers
 * to them. The loops that step sequences go by index, because a step may start others and grow the
 * list.
 */
#include "engine/core/detail/SequenceScheduler.h"

#include "engine/base/Log.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <algorithm>
#include <string>

namespace engine {

namespace {
// Records made with the scheduler (more than a game runs at once), and the name length
// each keeps room for.
constexpr size_t kStatesAhead = 32;
constexpr size_t kNameRoom = 32;
// Room reserved in both record lists; beyond it they grow by allocating.
constexpr size_t kListRoom = 64;

std::unique_ptr<SequenceState> makeState() {
    auto state = std::make_unique<SequenceState>();
    state->name.reserve(kNameRoom);
    return state;
}
} // namespace

SequenceScheduler::SequenceScheduler() {
    m_sequences.reserve(kListRoom);
    m_spareStates.reserve(kListRoom);
    for (size_t i = 0; i < kStatesAhead; ++i) {
        m_spareStates.push_back(makeState());
    }
}

SequenceHandle SequenceScheduler::start(Component& owner, std::string_view name,
                                        Sequence sequence) {
    // The handle is now this function's to store in a record or destroy, so the refusal below
    // destroys it.
    Sequence::Handle handle = sequence.release();
    if (!handle) {
        return {};
    }
    if (!owner.gameObject().activeInHierarchy() || owner.gameObject().destroyed()) {
        Log::warning("sequence " + std::string(name) +
                     " not started: " + owner.gameObject().name() + " is inactive");
        handle.destroy();
        return {};
    }
    std::unique_ptr<SequenceState> state = takeSpareState();
    state->owner = &owner;
    state->name.assign(name);
    state->handle = handle;
    state->id = m_nextId++;
    handle.promise().state = state.get();
    // Taken before the move empties the pointer. The record keeps its heap address even when the
    // first step starts other sequences and the list reallocates.
    SequenceState& ref = *state;
    m_sequences.push_back(std::move(state));
    resume(ref); // the first step runs at once
    return SequenceHandle(ref.id);
}

void SequenceScheduler::resume(SequenceState& state) {
    state.running = true;
    // Cleared so that the wait just served cannot wake the sequence a second time.
    state.wait = SequenceWait::None;
    state.handle.resume();
    state.running = false;
    // A sequence that stopped itself during the step is only flagged; its coroutine can be
    // destroyed here because it is suspended again.
    if (state.cancelled || state.handle.done()) {
        finish(state);
    }
}

void SequenceScheduler::finish(SequenceState& state) {
    if (state.finished) {
        return;
    }
    // Set before the coroutine is destroyed: destructors of its locals may stop this sequence
    // again, and the check above then returns.
    state.finished = true;
    if (state.handle) {
        state.handle.destroy();
        state.handle = {};
    }
    // Waiters are marked rather than resumed here, so no other sequence's step runs inside finish;
    // m_wakePending makes the frame's resume scan for them.
    for (const auto& other : m_sequences) {
        if (!other->finished && other->wait == SequenceWait::Sequence &&
            other->waitFor == state.id) {
            other->wait = SequenceWait::Ready;
            m_wakePending = true;
        }
    }
}

void SequenceScheduler::stopState(SequenceState& state) {
    if (state.finished) {
        return;
    }
    if (state.running) {
        state.cancelled = true; // destroyed once it hands control back
    } else {
        finish(state);
    }
}

void SequenceScheduler::stop(const Component& owner, std::string_view name) {
    for (size_t i = 0; i < m_sequences.size(); ++i) {
        SequenceState& s = *m_sequences[i];
        if (s.owner == &owner && s.name == name) {
            stopState(s);
        }
    }
}

void SequenceScheduler::stopAll(const Component& owner) {
    for (size_t i = 0; i < m_sequences.size(); ++i) {
        SequenceState& s = *m_sequences[i];
        if (s.owner == &owner) {
            stopState(s);
        }
    }
}

// A sequence stopped during its own step counts as ended here at once, while runningState and
// runningCount include it until the step returns.
bool SequenceScheduler::isRunning(const Component& owner, std::string_view name) const {
    return std::any_of(m_sequences.begin(), m_sequences.end(), [&](const auto& s) {
        return !s->finished && !s->cancelled && s->owner == &owner && s->name == name;
    });
}

SequenceState* SequenceScheduler::runningState(uint64_t id) const {
    for (const auto& s : m_sequences) {
        if (s->id == id) {
            return s->finished ? nullptr : s.get();
        }
    }
    return nullptr;
}

size_t SequenceScheduler::runningCount() const {
    return static_cast<size_t>(std::count_if(m_sequences.begin(), m_sequences.end(),
                                             [](const auto& s) { return !s->finished; }));
}

namespace {
// A sequence suspended in frame 10 is first ready in frame 11, and one due at 2.5 seconds in the
// first pass whose time is at least 2.5.
bool isReady(const SequenceState& s, long frame, double now) {
    if (s.finished || s.running) {
        return false;
    }
    switch (s.wait) {
    case SequenceWait::NextFrame:
        return s.suspendedFrame < frame;
    case SequenceWait::Seconds:
        return now >= s.resumeAt;
    case SequenceWait::Ready:
        return true;
    default:
        return false;
    }
}
} // namespace

void SequenceScheduler::resume(long frame, double now) {
    // Fixed before the pass: sequences started during it have already run their first step and are
    // left out of this loop.
    const size_t count = m_sequences.size();
    for (size_t i = 0; i < count; ++i) {
        SequenceState& s = *m_sequences[i];
        if (isReady(s, frame, now)) {
            resume(s);
        }
    }
    // Sequences that waited for one that ended in this pass resume in this frame too.
    while (m_wakePending) {
        // Cleared before the scan, so that a sequence ending within it asks for another. With C,
        // B, A in the list, C waiting for B and B for A, the end of A wakes B in the first scan
        // and C in the second.
        m_wakePending = false;
        for (size_t i = 0; i < m_sequences.size(); ++i) {
            SequenceState& s = *m_sequences[i];
            if (!s.finished && !s.running && s.wait == SequenceWait::Ready) {
                resume(s);
            }
        }
    }
    compact();
}

// Closes the gaps without changing the start order: of A, B, C with B finished, B goes to the
// spares and C moves to index 1.
void SequenceScheduler::compact() {
    size_t kept = 0;
    for (size_t i = 0; i < m_sequences.size(); ++i) {
        if (m_sequences[i]->finished) {
            m_spareStates.push_back(std::move(m_sequences[i]));
        } else if (kept++ != i) {
            m_sequences[kept - 1] = std::move(m_sequences[i]);
        }
    }
    m_sequences.resize(kept);
}

// An ended record's owner may be gone; one that has not ended belongs to a live component.
void SequenceScheduler::stopAllIn(const GameObject& root) {
    for (size_t i = 0; i < m_sequences.size(); ++i) {
        SequenceState& s = *m_sequences[i];
        if (s.finished) {
            continue;
        }
        // The climb begins at the owner's own object, so sequences on root itself are stopped too.
        for (const GameObject* o = &s.owner->gameObject(); o; o = o->parent()) {
            if (o == &root) {
                stopState(s);
                break;
            }
        }
    }
}

std::unique_ptr<SequenceState> SequenceScheduler::takeSpareState() {
    if (m_spareStates.empty()) {
        return makeState();
    }
    std::unique_ptr<SequenceState> state = std::move(m_spareStates.back());
    m_spareStates.pop_back();
    // The name is carried around the reset, which would otherwise discard its reserved storage.
    std::string name = std::move(state->name);
    *state = SequenceState{};
    state->name = std::move(name);
    return state;
}

} // namespace engine
