// Every backend lays a label's text out in the same lines at the same places.
#include "engine/render/TextLines.h"

#include <gtest/gtest.h>

namespace {

using engine::TextAlignment;
using engine::TextLines;

TEST(TextLines, SplitsAtEveryBreakKeepingEmptyLines) {
    using Lines = std::vector<std::string_view>;
    EXPECT_EQ(TextLines::split(""), Lines{""});
    EXPECT_EQ(TextLines::split("one"), Lines{"one"});
    EXPECT_EQ(TextLines::split("one\ntwo"), (Lines{"one", "two"}));
    EXPECT_EQ(TextLines::split("a\n\nb\n"), (Lines{"a", "", "b", ""}));
}

TEST(TextLines, LinesStartByTheirAlignment) {
    EXPECT_FLOAT_EQ(TextLines::offset(TextAlignment::Left, 100, 40), 0);
    EXPECT_FLOAT_EQ(TextLines::offset(TextAlignment::Center, 100, 40), 30);
    EXPECT_FLOAT_EQ(TextLines::offset(TextAlignment::Right, 100, 40), 60);
}

} // namespace
