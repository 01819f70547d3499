/*
 * Tests sequences, coroutines that a component starts by name and the world resumes as frames
 * pass. They cover when a sequence takes its steps, how waits for a frame, a time or another
 * sequence resume, what ends one early, and how the memory of its coroutine frame is reused.
 * Components record events or count steps, so a test can tell how far a sequence got. The first
 * step runs inside startSequence and later ones during a step of the world, so events exist before
 * the first frame.
 */
#include "engine/base/Clock.h"
#include "engine/core/SequenceFramePool.h"
#include "engine/world/World.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

using engine::NextFrame;
using engine::Sequence;
using engine::WaitSeconds;
using testing_support::TestWorld;

namespace {

struct Recorder : engine::Component {
    std::vector<std::string> events;

    // The tag is taken by value so that the coroutine frame holds its own copy; a reference to the
    // caller's temporary string would dangle after the first wait. An event is written before each
    // wait, so a count of 2 gives "a0" at the start, "a1" in frame one and "aend" in frame two.
    Sequence Frames(std::string tag, int count) {
        for (int i = 0; i < count; ++i) {
            events.push_back(tag + std::to_string(i));
            co_await NextFrame{};
        }
        events.push_back(tag + "end");
    }
    Sequence Seconds(float s) {
        events.push_back("wait");
        co_await WaitSeconds{s};
        // Records the number of the frame in which the wait ended, so the test can check the
        // moment of resuming.
        events.push_back("t=" + std::to_string(engine::Clock::frameCount()));
    }
    Sequence Outer() {
        events.push_back("outer");
        // Waits on the handle that startSequence returns. The inner sequence takes its first step
        // inside that call, so "i0" is written before the outer one suspends.
        co_await startSequence("inner", Frames("i", 2));
        events.push_back("outer-after@" + std::to_string(engine::Clock::frameCount()));
    }
};

TEST(Sequence, FirstStepRunsAtOnceThenOncePerFrame) {
    TestWorld t;
    auto& r = t->createObject("o").addComponent<Recorder>();
    r.startSequence("f", r.Frames("a", 2));
    EXPECT_EQ(r.events, (std::vector<std::string>{"a0"}));
    t.step();
    EXPECT_EQ(r.events.back(), "a1");
    t.step();
    EXPECT_EQ(r.events.back(), "aend");
    EXPECT_FALSE(r.isSequenceRunning("f"));
}

TEST(Sequence, WaitSecondsResumesInFirstFrameReachingTheTime) {
    TestWorld t;
    auto& r = t->createObject("o").addComponent<Recorder>();
    r.startSequence("s", r.Seconds(0.1f));
    t.step(10, 0.01f); // game time 0.0999... after 10 frames of 0.01 in float steps
    t.step(2, 0.01f);
    // Must stop the test if the second event is missing, because the next check reads it by index.
    ASSERT_EQ(r.events.size(), 2u);
    // 0.1 s at 0.01 s per frame: frame 10 or 11 depending on rounding, never later.
    EXPECT_TRUE(r.events[1] == "t=10" || r.events[1] == "t=11") << r.events[1];
}

TEST(Sequence, WaitForAnotherResumesInTheFrameItEnds) {
    TestWorld t;
    auto& r = t->createObject("o").addComponent<Recorder>();
    r.startSequence("outer", r.Outer());
    EXPECT_EQ(r.events, (std::vector<std::string>{"outer", "i0"}));
    t.step(2);
    // The inner sequence ends in frame two and the outer one goes on in that same frame, not one
    // later, hence "@2".
    EXPECT_EQ(r.events, (std::vector<std::string>{"outer", "i0", "i1", "iend", "outer-after@2"}));
}

TEST(Sequence, StopByNameEndsAllOfThatNameAndStoppingNoneIsNoOp) {
    TestWorld t;
    auto& r = t->createObject("o").addComponent<Recorder>();
    r.startSequence("x", r.Frames("a", 5));
    r.startSequence("x", r.Frames("b", 5));
    r.startSequence("y", r.Frames("c", 5));
    r.stopSequence("x");
    r.stopSequence("nothing");
    // Drops "a0", "b0" and "c0", which were written as the sequences started, so what follows
    // comes from the next frame alone.
    r.events.clear();
    t.step();
    EXPECT_EQ(r.events, (std::vector<std::string>{"c1"}));
    EXPECT_EQ(t->scene().runningSequenceCount(), 1u);
}

TEST(Sequence, DeactivatingAParentEndsChildSequences) {
    TestWorld t;
    auto& parent = t->createObject("p");
    auto& child = t->createObject("c", &parent);
    auto& r = child.addComponent<Recorder>();
    r.startSequence("f", r.Frames("a", 5));
    parent.setActive(false);
    // Switching the parent on again must not revive what the deactivation ended; the sequence
    // would have to be started anew.
    parent.setActive(true);
    r.events.clear();
    t.step(3);
    EXPECT_TRUE(r.events.empty());
    EXPECT_EQ(t->scene().runningSequenceCount(), 0u);
}

// Deactivating a tree ends the sequences of objects anywhere below it, and only those.
TEST(Sequence, DeactivatingATreeEndsTheSequencesBelowItAndNoOthers) {
    TestWorld t;
    auto& root = t->createObject("root");
    auto& mid = t->createObject("mid", &root);
    auto& deep = t->createObject("deep", &mid);
    auto& other = t->createObject("other");
    auto& sibling = t->createObject("sibling", &root);
    auto& inDeep = deep.addComponent<Recorder>();
    auto& inOther = other.addComponent<Recorder>();
    auto& inSibling = sibling.addComponent<Recorder>();
    // Fifty frames are far more than the test steps through, so a sequence that is no longer
    // running was ended by a deactivation and did not finish by itself.
    inDeep.startSequence("f", inDeep.Frames("d", 50));
    inOther.startSequence("f", inOther.Frames("o", 50));
    inSibling.startSequence("f", inSibling.Frames("s", 50));

    sibling.setActive(false); // a leaf of the tree
    EXPECT_FALSE(t->scene().isSequenceRunning(inSibling, "f"));
    EXPECT_TRUE(t->scene().isSequenceRunning(inDeep, "f"));
    other.setActive(true); // already active: nothing changes
    mid.setActive(false);
    mid.setActive(true);
    EXPECT_FALSE(t->scene().isSequenceRunning(inDeep, "f"));
    EXPECT_TRUE(t->scene().isSequenceRunning(inOther, "f"));
    root.setActive(false); // nothing is left running below it
    t.step(2);
    EXPECT_EQ(t->scene().runningSequenceCount(), 1u);
    // "o0" came at the start and two frames followed, so this sequence did not miss a step while
    // the other tree was switched off and on.
    EXPECT_EQ(inOther.events.back(), "o2");
}

TEST(Sequence, DestroyWhileSuspendedIsClean) {
    TestWorld t;
    auto& o = t->createObject("o");
    auto& r = o.addComponent<Recorder>();
    r.startSequence("f", r.Frames("a", 100));
    r.startSequence("s", r.Seconds(10));
    // Both sequences are suspended at this point, one waiting for a frame and one for time, and
    // neither may resume once its owner is gone.
    t->destroy(o);
    t.step(3);
    EXPECT_EQ(t->scene().runningSequenceCount(), 0u);
    EXPECT_EQ(t->objectCount(), 0u);
}

TEST(Sequence, StartingOnAnInactiveObjectDoesNotRun) {
    TestWorld t;
    auto& o = t->createObject("o");
    auto& r = o.addComponent<Recorder>();
    o.setActive(false);
    // The coroutine object is created before startSequence can turn it down, so the empty event
    // list also shows that creating one does not run its body.
    auto h = r.startSequence("f", r.Frames("a", 3));
    EXPECT_FALSE(h.running());
    EXPECT_TRUE(r.events.empty());
}

struct SelfStopper : engine::Component {
    int steps = 0;
    Sequence Loop() {
        while (true) {
            ++steps;
            if (steps == 2) {
                // The coroutine is still executing here, so its frame cannot be released yet, and
                // the code after the call runs on as far as the wait.
                stopSequence("loop"); // ends once it hands control back
            }
            co_await NextFrame{};
        }
    }
};

TEST(Sequence, StoppingItselfEndsAtItsNextWait) {
    TestWorld t;
    auto& s = t->createObject("o").addComponent<SelfStopper>();
    s.startSequence("loop", s.Loop());
    t.step(5);
    // The first pass runs at the start and the second in frame one, where the stop takes effect.
    // Without it, five frames would bring the count to 6.
    EXPECT_EQ(s.steps, 2);
    EXPECT_FALSE(s.isSequenceRunning("loop"));
}

} // namespace

namespace {
struct Blinker : engine::Component {
    int blinks = 0;
    // A complete run adds two, one before the wait and one after, so an odd total means that a run
    // was cut off or is still waiting.
    engine::Sequence Blink() {
        ++blinks;
        co_await engine::NextFrame{};
        ++blinks;
    }
    // A sequence whose frame holds `Bytes` bytes across its wait.
    template <size_t Bytes> engine::Sequence Hold() {
        // The array is used again after the wait, so it has to live in the coroutine frame, and
        // the frame's size grows with Bytes.
        std::array<unsigned char, Bytes> bytes{};
        // The fill value is the low byte of the size, for example 300 - 256 = 44, so that
        // different sizes get different contents.
        bytes.fill(static_cast<unsigned char>(Bytes));
        co_await engine::NextFrame{};
        // Adds one if the first and last bytes are still as written, which shows that no other
        // frame overlapped this one at its ends.
        blinks +=
            bytes.front() == bytes.back() && bytes.back() == static_cast<unsigned char>(Bytes);
    }
};
} // namespace

// Frames of sizes not seen before are carved from the pool's block: only when it is used
// up does the pool take another from the heap, and frames from both stay sound.
TEST(SequenceFrames, NewFrameSizesComeFromTheBlockUntilItIsUsedUp) {
    TestWorld t;
    auto& blinker = t->createObject("blinker").addComponent<Blinker>();
    blinker.startSequence("Blink", blinker.Blink());
    // The pool is shared by the whole process, so earlier tests may have added blocks. The count
    // is compared with this reading, never with a fixed number.
    const size_t blocks = engine::SequenceFramePool::blocks();
    EXPECT_GE(blocks, 1u);
    blinker.startSequence("Hold", blinker.Hold<100>());
    blinker.startSequence("Hold", blinker.Hold<300>());
    blinker.startSequence("Hold", blinker.Hold<700>());
    EXPECT_EQ(engine::SequenceFramePool::blocks(), blocks);
    // Far more than one block holds, all running at once.
    for (int i = 0; i < 40; ++i) {
        // No frame passes between these starts, so none of the sequences can end and hand its
        // memory on. Together they need at least 40 * 1500 = 60000 bytes.
        blinker.startSequence("Hold", blinker.Hold<1500>());
    }
    EXPECT_GT(engine::SequenceFramePool::blocks(), blocks);
    t.step();
    // Two from Blink, three from the differently sized Hold runs and forty from the large ones; a
    // frame with spoiled contents would leave the total short.
    EXPECT_EQ(blinker.blinks, 2 + 3 + 40);
    EXPECT_FALSE(blinker.isSequenceRunning("Hold"));
}

// A sequence that ended gives its frame back; the next start of its kind takes it again.
TEST(SequenceFrames, AnEndedSequencesFrameIsUsedAgain) {
    TestWorld t;
    auto& blinker = t->createObject("blinker").addComponent<Blinker>();
    blinker.startSequence("Blink", blinker.Blink());
    t.step();
    EXPECT_FALSE(blinker.isSequenceRunning("Blink"));
    const size_t kept = engine::SequenceFramePool::freeFrames();
    EXPECT_GE(kept, 1u);
    for (int round = 0; round < 5; ++round) {
        blinker.startSequence("Blink", blinker.Blink());
        // The start takes a kept frame instead of carving a new one, so the number of free frames
        // drops by exactly one until the sequence ends.
        EXPECT_EQ(engine::SequenceFramePool::freeFrames(), kept - 1) << round;
        t.step();
        EXPECT_EQ(engine::SequenceFramePool::freeFrames(), kept) << round;
    }
    // One run before the loop and five inside it, at two each.
    EXPECT_EQ(blinker.blinks, 12);
}

// A stopped sequence gives its frame back at once, and a new one under the same name
// starts afresh with a record of its own.
TEST(SequenceFrames, StoppingAndStartingAgainUnderTheSameNameStartsAfresh) {
    TestWorld t;
    auto& blinker = t->createObject("blinker").addComponent<Blinker>();
    const engine::SequenceHandle first = blinker.startSequence("Blink", blinker.Blink());
    blinker.stopSequence("Blink");
    EXPECT_FALSE(first.running());
    const engine::SequenceHandle second = blinker.startSequence("Blink", blinker.Blink());
    // Handles are told apart by id and not by name, so the old handle must not report the new
    // sequence as its own.
    EXPECT_NE(first.id(), second.id());
    EXPECT_TRUE(second.running());
    EXPECT_FALSE(first.running());
    t.step();
    EXPECT_FALSE(second.running());
    // The stopped run got as far as its first count and the second run completed both: 1 + 2 = 3.
    EXPECT_EQ(blinker.blinks, 3);
}
