// A static in a ProcessStatic holder reads and changes as its value and gets its initial
// value back on a fresh start, which also empties the main-thread queue and the log
// capture, restarts the clock and seeds the random generator.
#include "engine/base/ProcessStatic.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/base/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

enum class Mode { Off, On };

// These holders live as long as the process and are shared by the tests below, so a test must
// reset them or set them itself before relying on a value. The types cover arithmetic, enum,
// pointer, container, move-only and callable values.
struct Holders {
    static inline engine::ProcessStatic<int> s_count{3};
    static inline engine::ProcessStatic<float> s_speed{1.5f};
    static inline engine::ProcessStatic<Mode> s_mode{Mode::Off};
    static inline engine::ProcessStatic<int*> s_pointer{nullptr};
    static inline engine::ProcessStatic<std::vector<int>> s_list{std::vector<int>{1, 2}};
    static inline engine::ProcessStatic<std::map<std::string, int>> s_map;
    static inline engine::ProcessStatic<std::string> s_text{std::string("start")};
    static inline engine::ProcessStatic<std::unique_ptr<int>> s_owned;
    static inline engine::ProcessStatic<std::function<int()>> s_call;
};

// Binds a holder to its Entry, giving access to hasInitialValue() and where() where the holder
// would otherwise be used as its value.
const engine::ProcessStatics::Entry& entryOf(const engine::ProcessStatics::Entry& entry) {
    return entry;
}

TEST(ProcessStaticTest, ReadsAndChangesAsItsValue) {
    // Makes the arithmetic independent of test order: 3 + 4 + 1 = 8 holds only from the initial
    // value.
    engine::ProcessStatics::resetAll();
    Holders::s_count += 4;
    ++Holders::s_count;
    EXPECT_EQ(Holders::s_count, 8);
    Holders::s_speed *= 2.0f;
    // std::max deduces one type from both arguments, so the float has to be taken out with
    // value().
    EXPECT_FLOAT_EQ(std::max(Holders::s_speed.value(), 1.0f), 3.0f);
    Holders::s_mode = Mode::On;
    EXPECT_EQ(Holders::s_mode, Mode::On);
    int target = 7;
    Holders::s_pointer = &target;
    EXPECT_EQ(*Holders::s_pointer, 7);
    Holders::s_list.push_back(3);
    EXPECT_EQ(Holders::s_list[2], 3);
    Holders::s_map["a"] = 1;
    EXPECT_EQ(Holders::s_map.size(), 1u);
    Holders::s_text += "ed";
    EXPECT_EQ(Holders::s_text, "started");
    Holders::s_owned = std::make_unique<int>(5);
    EXPECT_EQ(*Holders::s_owned, 5);
    Holders::s_call = [] { return 9; };
    EXPECT_EQ(Holders::s_call(), 9);
    Holders::s_count = Holders::s_count; // one holder into another
    EXPECT_EQ(Holders::s_count, 8);
}

// Every holder is first moved off its initial value, so that each check after the reset would fail
// if its holder were passed over.
TEST(ProcessStaticTest, ResetGivesEveryInitialValueBack) {
    int target = 7;
    Holders::s_count = 10;
    Holders::s_speed = 0.0f;
    Holders::s_mode = Mode::On;
    Holders::s_pointer = &target;
    Holders::s_list.clear();
    Holders::s_map["b"] = 2;
    Holders::s_text = "other";
    Holders::s_owned = std::make_unique<int>(1);
    Holders::s_call = [] { return 1; };
    EXPECT_FALSE(entryOf(Holders::s_count).hasInitialValue());
    // The move-only case: a unique_ptr cannot be copied, yet its entry must still tell a changed
    // value from the initial one.
    EXPECT_FALSE(entryOf(Holders::s_owned).hasInitialValue());

    engine::ProcessStatics::resetAll();
    EXPECT_EQ(Holders::s_count, 3);
    EXPECT_FLOAT_EQ(Holders::s_speed, 1.5f);
    EXPECT_EQ(Holders::s_mode, Mode::Off);
    EXPECT_EQ(Holders::s_pointer, nullptr);
    // The inner parentheses keep the macro from splitting the braced list at its comma.
    EXPECT_EQ(Holders::s_list.value(), (std::vector<int>{1, 2}));
    EXPECT_TRUE(Holders::s_map.empty());
    EXPECT_EQ(Holders::s_text, "start");
    EXPECT_EQ(Holders::s_owned, nullptr);
    EXPECT_FALSE(Holders::s_call);
    // Walks all registered entries, including any outside Holders; where() names the declaration
    // of one that failed to reset.
    for (const engine::ProcessStatics::Entry* entry : engine::ProcessStatics::entries()) {
        EXPECT_TRUE(entry->hasInitialValue()) << entry->where();
    }
}

TEST(ProcessStaticTest, AnEntryNamesItsDeclaration) {
    EXPECT_NE(entryOf(Holders::s_count).where().find("ProcessStaticTest.cpp:"), std::string::npos);
}

TEST(ProcessStaticTest, StartFreshResetsTheEnginesOwnState) {
    engine::ProcessStatics::startFresh(42);
    // Kept for the last check: the same seed must give the same first number again.
    const float first = engine::Random::value();
    // From here to the second start, each piece of engine state is changed once: the clock, the
    // queue and the capture, besides the random generator already used above.
    engine::Clock::advance(0.5f);
    engine::MainThreadQueue::post([] {});
    engine::Log::setEchoToStderr(false);
    engine::Log::info("before");

    engine::ProcessStatics::startFresh(42);
    EXPECT_EQ(engine::Clock::frameCount(), 0);
    EXPECT_DOUBLE_EQ(engine::Clock::timeExact(), 0.0);
    EXPECT_FLOAT_EQ(engine::Clock::deltaTime(), 0.0f);
    EXPECT_EQ(engine::MainThreadQueue::pending(), 0u);
    EXPECT_TRUE(engine::Log::captured().empty());
    // Without reseeding, the generator would go on with the next number of its sequence.
    EXPECT_FLOAT_EQ(engine::Random::value(), first);
}

} // namespace
