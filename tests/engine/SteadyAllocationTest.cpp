// The paths a running game takes again and again keep their storage: once warmed up, a
// save of changed settings, a frame's input with its keys and the callbacks posted between
// frames need no new memory from the heap.
#include "engine/base/MainThreadQueue.h"
#include "engine/input/Pointer.h"
#include "engine/storage/FileSettingsStore.h"
#include "engine/storage/SettingsJson.h"
#include "tests/support/HeapAllocations.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using engine::ControlKey;
using engine::InputEvent;
using testing_support::HeapAllocations;

class SteadyAllocationTest : public ::testing::Test {
protected:
    // Without the sanitizers' hooks a count would say nothing, so the tests are skipped rather
    // than passed. Each test gets a directory of its own.
    void SetUp() override {
        if (!HeapAllocations::available()) {
            GTEST_SKIP() << "allocations are counted through the sanitizers' hooks";
        }
        // mkdtemp writes the name it chose over the X characters, so the pattern has to be a
        // writable array and not a pointer to a literal.
        char pattern[] = "/tmp/cr-steady-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        // GoogleTest calls TearDown after a skipped or failed SetUp too; dir is then still empty
        // and there is nothing to remove.
        if (!dir.empty()) {
            fs::remove_all(dir);
        }
    }
    fs::path dir;
};

TEST_F(SteadyAllocationTest, SavingChangedSettingsAgainNeedsNoNewMemory) {
    engine::FileSettingsStore store(dir);
    // At 119 characters the text is too long for the space inside a std::string, so a needless
    // copy of it would show up as an allocation.
    const std::string levels(119, '0');
    store.setString("ld", levels);
    store.setInt("red", 1);
    store.setString("a-key-longer-than-a-short-text", "value");
    ASSERT_TRUE(store.flush()); // the first save sizes the buffers
    ASSERT_TRUE(store.flush());
    std::string changed = levels;
    long allocations = 0;
    for (int save = 2; save < 5; ++save) {
        // The first character becomes 2, 3 and then 4, so every round has a real change to save.
        // The last round leaves the text and red at 4, which the file is compared with below.
        changed[0] = static_cast<char>('0' + save);
        // Made anew in each round and after the text was altered, so that only the two setters and
        // the flush are counted.
        const HeapAllocations counter;
        store.setString("ld", changed);
        store.setInt("red", save);
        ASSERT_TRUE(store.flush());
        allocations += counter.count();
    }
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(
        testing_support::readBytes(dir / "settings.json"),
        engine::SettingsJson::serialise({{"a-key-longer-than-a-short-text", std::string("value")},
                                         {"ld", changed},
                                         {"red", 4LL}}));
}

TEST_F(SteadyAllocationTest, AFramesInputWithItsKeysNeedsNoNewMemory) {
    engine::Pointer pointer;
    // The two keys cover both shapes of answer: Escape gives a whole tap on the way down and
    // nothing on the way up, while Space gives a press and later its release.
    pointer.setKeyHandler([](ControlKey key, bool down) -> engine::KeyEvents {
        if (key == ControlKey::Escape) {
            return down ? engine::KeyEvents{InputEvent::press({7, 7}), InputEvent::release({7, 7})}
                        : engine::KeyEvents{};
        }
        return {down ? InputEvent::press({9, 9}) : InputEvent::release({9, 9})};
    });
    // One pass makes seven pointer events: three direct ones, two from Escape and two from Space.
    // Eight samples follow, and every press has its release, so nothing is held at the end.
    const auto frames = [&] {
        pointer.press({1, 1});
        pointer.move({2, 2});
        pointer.release({3, 3});
        pointer.push(InputEvent::keyDown(ControlKey::Escape));
        pointer.push(InputEvent::keyUp(ControlKey::Escape));
        pointer.push(InputEvent::keyDown(ControlKey::Space));
        pointer.push(InputEvent::keyUp(ControlKey::Space));
        for (int step = 0; step < 8; ++step) {
            pointer.sample();
        }
    };
    frames(); // the first frames size the queue
    const HeapAllocations counter;
    for (int i = 0; i < 10; ++i) {
        frames();
    }
    EXPECT_EQ(counter.count(), 0);
    EXPECT_FALSE(pointer.held());
}

TEST_F(SteadyAllocationTest, CallbacksPostedBetweenFramesNeedNoNewMemory) {
    // The queue is shared by the whole process; callbacks left in it by another test would
    // otherwise run in the first drain here.
    engine::MainThreadQueue::clear();
    int ran = 0;
    const auto frame = [&] {
        for (int i = 0; i < 3; ++i) {
            // The callback refers to a local variable, so it has to run before the test returns;
            // each frame drains what it posted.
            engine::MainThreadQueue::post([&ran] { ++ran; });
        }
        engine::MainThreadQueue::drain();
    };
    frame();
    frame();
    const HeapAllocations counter;
    for (int i = 0; i < 10; ++i) {
        frame();
    }
    EXPECT_EQ(counter.count(), 0);
    // Two warm-up frames and ten counted ones with three callbacks each: 12 × 3 = 36, so none was
    // lost or run twice.
    EXPECT_EQ(ran, 36);
}

} // namespace
