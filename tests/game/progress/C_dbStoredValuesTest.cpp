// Stored progress that is out of its range or of the wrong kind: crystal counts stop at
// the limits of a stored integer whatever is added or taken, a loaded count below 0 is
// reported, and a text record that holds a number is reported and treated as missing,
// so the first start's value takes its place.
#include "engine/base/Log.h"
#include "engine/world/World.h"
#include "game/progress/C_db.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

using engine::Log;
using engine::LogLevel;
using testing_support::TestWorld;
using Color = C_Enums::CristalColor;

namespace {

// Looks up the current world at each call, so a TestWorld must exist first and no test keeps a
// store from an earlier one.
engine::SettingsStore& store() {
    return engine::World::current().store();
}

TEST(CristalCountTest, ChangesStopAtTheLimitsOfAStoredCount) {
    TestWorld t;
    C_db::f_Init();
    // The rows lie on both sides of the limits: INT_MAX - 7 plus 7 just fits, INT_MAX - 3 plus 7
    // is cut to INT_MAX, and INT_MAX plus INT_MIN is an ordinary -1.
    const struct {
        int stored;
        int added;
        int result;
    } cases[] = {
        {INT_MAX, 7, INT_MAX},
        {INT_MAX - 3, 7, INT_MAX},
        {INT_MAX, INT_MAX, INT_MAX},
        {INT_MAX - 7, 7, INT_MAX},
        {5, -3, 2},
        {INT_MIN, -1, INT_MIN},
        {INT_MIN + 1, INT_MIN, INT_MIN},
        {INT_MAX, INT_MIN, -1},
        {0, 0, 0},
    };
    for (const auto& c : cases) {
        store().setInt("blue", c.stored);
        C_db::f_ChangeCristalCount(Color::blue, c.added);
        EXPECT_EQ(C_db::f_GetCristalCount(Color::blue), c.result) << c.stored << " + " << c.added;
    }
}

TEST(CristalCountTest, SpendingAnyPriceStopsAtTheLimitsToo) {
    TestWorld t;
    C_db::f_Init();
    // A negative price adds. INT_MIN cannot simply be negated, as its opposite is one more than
    // INT_MAX: from 0 the result is cut to INT_MAX, but from -5 the exact result INT_MAX - 4 fits
    // and must not be cut.
    const struct {
        int stored;
        int price;
        int result;
    } cases[] = {
        {50, 20, 30},          {0, INT_MIN, INT_MAX}, {-5, INT_MIN, INT_MAX - 4},
        {INT_MIN, 1, INT_MIN}, {7, -3, 10},           {INT_MAX, -1, INT_MAX},
    };
    for (const auto& c : cases) {
        store().setInt("green", c.stored);
        C_db::f_SpendCristalCount(Color::green, c.price);
        EXPECT_EQ(C_db::f_GetCristalCount(Color::green), c.result) << c.stored << " - " << c.price;
    }
}

TEST(CristalCountTest, ALoadedCountBelowZeroIsReportedAndOthersAreNot) {
    TestWorld t;
    // The counts are stored before f_Init, so that call meets them as loaded progress. 0 and
    // INT_MAX are the ends of the valid range and give no warning, which leaves two, for green and
    // yellow.
    store().setInt("red", 0);
    store().setInt("green", -5);
    store().setInt("blue", INT_MAX);
    store().setInt("yellow", INT_MIN);
    store().setInt("purpur", 12);
    Log::clearCapture();
    C_db::f_Init();
    EXPECT_EQ(Log::count(LogLevel::Warning), 2u);
    EXPECT_TRUE(Log::contains("green crystal count -5 is out of range", LogLevel::Warning));
    EXPECT_TRUE(
        Log::contains("yellow crystal count " + std::to_string(INT_MIN), LogLevel::Warning));
    EXPECT_EQ(C_db::f_GetCristalCount(Color::green), -5) << "reported, not changed";
}

struct NumberForAText {
    const char* key;
    const char* restored; // the first start's text of that key
};

// Carries no state of its own; TEST_P needs the class to receive its parameter.
class NumberForATextTest : public ::testing::TestWithParam<NumberForAText> {};

TEST_P(NumberForATextTest, IsReportedAndTakesTheFirstStartsValue) {
    TestWorld t;
    C_db::f_Init();           // an earlier start
    store().setInt("cl3", 0); // the player's own progress stays
    // The first f_Init filled the store, so this is the only record of the wrong kind and exactly
    // one warning is expected from the second.
    store().setInt(GetParam().key, 80);
    Log::clearCapture();
    C_db::f_Init();
    EXPECT_EQ(Log::count(LogLevel::Warning), 1u);
    EXPECT_TRUE(Log::contains("Settings key \"" + std::string(GetParam().key) +
                                  "\" holds an integer where a text belongs; treated as missing",
                              LogLevel::Warning));
    EXPECT_EQ(store().getString(GetParam().key), GetParam().restored);
    // The 0 stored above unlocked car 3. It is still unlocked, so the repair replaced one key and
    // did not start the progress afresh.
    EXPECT_FALSE(C_db::f_IsCarLock(3));
}

// The key serves as the test's name, which works because the keys are unique and hold only letters
// and digits. The restored "ld" text starts with 9 and goes on with zeros: the first level open,
// the others locked.
INSTANTIATE_TEST_SUITE_P(
    Keys, NumberForATextTest,
    ::testing::Values(NumberForAText{"normal0", "80,5,3"}, NumberForAText{"up3", "27,2,4"},
                      NumberForAText{"down14", "230,4,6"}, NumberForAText{"rot7", "66,1,5"},
                      NumberForAText{"clv3", "10,10,10,10,10"},
                      NumberForAText{"ld", "9,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,"
                                           "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,"
                                           "0,0,0,0,0,0"}),
    [](const auto& info) { return std::string(info.param.key); });

// Only a value of the wrong kind is replaced. "3,9" is much shorter than the first start's list,
// yet it is a text, so it stays and raises no warning.
TEST(NumberForATextTest, TextsThatAreThereStayAsTheyAre) {
    TestWorld t;
    C_db::f_Init();
    store().setString("normal0", "95,5,0");
    store().setString("ld", "3,9");
    store().setString("clv2", "");
    Log::clearCapture();
    C_db::f_Init();
    EXPECT_EQ(store().getString("normal0"), "95,5,0");
    EXPECT_EQ(store().getString("ld"), "3,9");
    EXPECT_EQ(store().getString("clv2"), "");
    EXPECT_EQ(Log::count(LogLevel::Warning), 0u);
}

} // namespace
