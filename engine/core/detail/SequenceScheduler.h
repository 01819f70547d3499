#pragma once
// Runs the timed sequences of a world. A sequence starts with its first step at once
// (not when its object is inactive); resume() wakes, in start order, every sequence
// whose wait is over: the next frame, a game time reached, or another sequence that
// ended (such a waiter resumes in the same pass). A stopped sequence that is running
// ends when it hands control back. Records are made with the scheduler, and those of
// ended sequences are reused by the next starts, so a game's sequences start without
// heap allocations.
#include "engine/core/Sequence.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class Component;
class GameObject;

class SequenceScheduler {
public:
    SequenceScheduler();

    SequenceHandle start(Component& owner, std::string_view name, Sequence sequence);
    void stop(const Component& owner, std::string_view name);
    void stopAll(const Component& owner);
    bool isRunning(const Component& owner, std::string_view name) const;
    bool isRunning(uint64_t id) const { return runningState(id) != nullptr; }
    size_t runningCount() const;
    // Stops the sequences of the components of that object and of every one below it.
    void stopAllIn(const GameObject& root);
    SequenceState* runningState(uint64_t id) const;

    // Resumes the sequences whose wait is over in this frame, at game time `now`.
    void resume(long frame, double now);

private:
    void resume(SequenceState& state);
    void finish(SequenceState& state);
    void stopState(SequenceState& state);
    void compact();
    std::unique_ptr<SequenceState> takeSpareState();

    std::vector<std::unique_ptr<SequenceState>> m_sequences;
    // Records of ended sequences, reused by the next starts (their name keeps its storage).
    std::vector<std::unique_ptr<SequenceState>> m_spareStates;
    uint64_t m_nextId = 1;
    bool m_wakePending = false;
};

} // namespace engine
