/*
 * Covers the text helpers beneath the saved progress: splitting and joining comma lists, and
 * turning fields into numbers and back. Unreadable numbers give 0 and a logged warning instead of
 * an error, so the tests that parse need a TestWorld and count warnings in the captured log.
 */
#include "game/progress/C_dbText.h"

#include "engine/base/Log.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

using testing_support::TestWorld;
using Entries = std::vector<std::string>;

TEST(ProgressText, SplitAndJoin) {
    EXPECT_EQ(C_dbText::f_Split("80,5,3"), (Entries{"80", "5", "3"}));
    // Empty fields are kept, also the one after a trailing comma, so "a,,b," has four entries and
    // the later fields do not shift position.
    EXPECT_EQ(C_dbText::f_Split("a,,b,"), (Entries{"a", "", "b", ""}));
    EXPECT_EQ(C_dbText::f_Split(""), Entries{});
    EXPECT_EQ(C_dbText::f_SplitAtLeast("1", 3), (Entries{"1", "0", "0"}));
    // The length is a minimum: extra fields are kept, not cut off.
    EXPECT_EQ(C_dbText::f_SplitAtLeast("1,2,3,4", 3), (Entries{"1", "2", "3", "4"}));
    EXPECT_EQ(C_dbText::f_Join({"9", "0", "0"}), "9,0,0");
    EXPECT_EQ(C_dbText::f_Join({}), "");
}

TEST(ProgressText, NumbersAsThePlatformReadThem) {
    TestWorld t;
    struct IntCase {
        const char* text;
        int value;
    };
    for (const IntCase& c : {IntCase{"42", 42}, IntCase{"-3", -3}, IntCase{"+7", 7},
                             IntCase{" 12 ", 12}, IntCase{"007", 7}}) {
        EXPECT_EQ(C_dbText::f_ToInt(c.text), c.value) << c.text;
    }
    struct FloatCase {
        const char* text;
        float value;
    };
    for (const FloatCase& c :
         {FloatCase{"80", 80}, FloatCase{"12.5", 12.5f}, FloatCase{"-0.25", -0.25f},
          FloatCase{"+3", 3}, FloatCase{".5", 0.5f}, FloatCase{"1e2", 100}}) {
        EXPECT_FLOAT_EQ(C_dbText::f_ToFloat(c.text), c.value) << c.text;
    }
    // Checked once after both loops, so none of the accepted spellings, such as " 12 ", "+7" or
    // "1e2", may have logged a warning.
    EXPECT_EQ(engine::Log::count(engine::LogLevel::Warning), 0u);
}

TEST(ProgressText, NotANumberReadsZeroWithAWarning) {
    TestWorld t;
    // The whole text has to be a number: "3x" does not read as 3, nor "1.5" as 1. 99999999999 is
    // too large for a 32-bit int and gives 0 rather than a wrapped or clamped value.
    const char* ints[] = {"", "x", "1.5", "3x", "+-2", "99999999999"};
    for (const char* text : ints) {
        engine::Log::clearCapture();
        EXPECT_EQ(C_dbText::f_ToInt(text), 0) << text;
        EXPECT_EQ(engine::Log::count(engine::LogLevel::Warning), 1u) << text;
    }
    // The decimal separator is a point, so "1,5" is refused; a comma separates list fields. "inf"
    // and "nan" are refused too, which keeps non-finite values out of the results.
    const char* floats[] = {"", "fast", "1,5", "inf", "nan", "2..0"};
    for (const char* text : floats) {
        engine::Log::clearCapture();
        EXPECT_EQ(C_dbText::f_ToFloat(text), 0.0f) << text;
        EXPECT_EQ(engine::Log::count(engine::LogLevel::Warning), 1u) << text;
    }
}

TEST(ProgressText, ShortestDecimalText) {
    struct Case {
        float value;
        const char* text;
    };
    for (const Case& c : {Case{85, "85"}, Case{250, "250"}, Case{14.5f, "14.5"}, Case{0.1f, "0.1"},
                          Case{100000, "100000"}, Case{-2, "-2"}}) {
        EXPECT_EQ(C_dbText::f_ToText(c.value), c.text);
    }
    const float third = 1.0f / 3.0f;
    // One third has no exact decimal form, so the text must carry enough digits to read back as
    // the very same float. The largest float checks the same at the end of the range.
    EXPECT_EQ(C_dbText::f_ToFloat(C_dbText::f_ToText(third)), third);
    const float huge = std::numeric_limits<float>::max();
    EXPECT_EQ(C_dbText::f_ToFloat(C_dbText::f_ToText(huge)), huge);
}
