/*
 * Checks how text is broken into lines and sized for a box. Fitting picks a font size, up to a
 * given largest, at which the wrapped lines stay within the box's width and height; button labels
 * use the same idea in a box smaller than the button. The measuring function is passed in, so a
 * made-up font gives exact widths.
 */
#include "engine/app/GuiTextFit.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

using engine::GuiTextFit;
using engine::Rect;
using engine::Vec2;

namespace {

// Every character half a font size wide.
float halfEm(std::string_view line, float fontSize) {
    return static_cast<float>(line.size()) * fontSize * 0.5f;
}

// Counts the lines again from the text, so a wrong fitted.lines fails too. A line is taken to be
// one font size high, and the factor 1.0001 allows for float rounding.
testing::AssertionResult fits(const GuiTextFit::Fitted& fitted, Vec2 box) {
    std::istringstream lines(fitted.text);
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count) {
        if (halfEm(line, fitted.fontSize) > box.x * 1.0001f) {
            return testing::AssertionFailure() << "\"" << line << "\" is wider than " << box.x;
        }
    }
    if (count != fitted.lines || static_cast<float>(count) * fitted.fontSize > box.y * 1.0001f) {
        return testing::AssertionFailure() << count << " lines do not fit " << box.y;
    }
    return testing::AssertionSuccess();
}

TEST(GuiTextFit, TextGetsTheLargestSizeAtWhichItsLinesFitTheBox) {
    const struct {
        const char* text;
        Vec2 box;
        float largest;
        float size; // the largest that fits
        const char* lines;
    } cases[] = {
        {"Rate", {100, 50}, 25, 25, "Rate"},                // fits as it is
        {"MoreGames", {66, 117}, 58, 26.4f, "More\nGames"}, // a long word breaks
        {"Quit", {10, 117}, 58, 5, "Quit"},                 // a word without a break: smaller
        {"popups _3", {66, 117}, 58, 22, "popups\n_3"},     // two lines let it be larger
        {"Do you want to leave the game?", {200, 100}, 20, 20, "Do you want to leave\nthe game?"},
        {"Exit", {300, 10}, 40, 10, "Exit"}, // as tall as the box
    };
    // For "MoreGames", the longer line "Games" is 5 * 0.5 * 26.4 = 66 wide, just the box. "popups
    // _3" would need a size below 15 on one line, but gets 22 on two.
    for (const auto& c : cases) {
        const GuiTextFit::Fitted fitted = GuiTextFit::fit(c.text, c.box, c.largest, halfEm);
        EXPECT_TRUE(fits(fitted, c.box)) << c.text;
        // The size found may be up to 5% below the exact one, but not above it, where the text
        // would overflow.
        EXPECT_LE(fitted.fontSize, c.size * 1.0001f) << c.text;
        EXPECT_GE(fitted.fontSize, c.size * 0.95f) << c.text;
        EXPECT_EQ(fitted.text, c.lines);
    }
}

TEST(GuiTextFit, WhatCannotFitGetsTheSmallestSize) {
    const GuiTextFit::Fitted fitted = GuiTextFit::fit("abcdefghij", {2, 2}, 30, halfEm);
    EXPECT_EQ(fitted.fontSize, GuiTextFit::kSmallest);
    // At the smallest size the text comes back whole even though it overflows: all lower case, it
    // has no place to break.
    EXPECT_EQ(fitted.text, "abcdefghij");
    EXPECT_EQ(GuiTextFit::fit("", {10, 10}, 8, halfEm).lines, 0);
}

TEST(GuiTextFit, WrapFillsEachLineAndBreaksOverlongWordsWhereTheyMay) {
    const struct {
        const char* text;
        std::vector<std::string> lines; // 5 characters a line
    } cases[] = {
        {"aa bb  cccccccc d", {"aa bb", "cccccccc", "d"}}, // no break in the long word
        {"MoreGames", {"More", "Games"}},
        {"r_ig_Show", {"r_ig", "_Show"}},
        {"ab CDEF", {"ab", "CDEF"}}, // capitals after capitals stay together
    };
    for (const auto& c : cases) {
        // At font size 2 a character is 1 wide, so width 5 holds five. Words may break before an
        // underscore or before a capital that follows a small letter; "r_ig_" would fit in five,
        // but the underscore goes to the next line.
        EXPECT_EQ(GuiTextFit::wrap(c.text, 5, 2, halfEm), c.lines) << c.text;
    }
}

TEST(GuiTextFit, ButtonLabelKeepsAMarginInsideItsButton) {
    const Rect button{0, 0, 75, 133};
    const Vec2 box = GuiTextFit::buttonLabelBox(button);
    EXPECT_LT(box.x, button.width);
    EXPECT_LT(box.y, button.height);
    for (const char* label : {"Rate", "MoreGames", "r_ig_Show", "popups _3", "TryQuit"}) {
        const GuiTextFit::Fitted fitted = GuiTextFit::buttonLabel(button, label, halfEm);
        EXPECT_TRUE(fits(fitted, box)) << label;
        // The height share limits the size apart from the box, so short labels are held to it as
        // well.
        EXPECT_LE(fitted.fontSize, button.height * GuiTextFit::kButtonLabelShare);
    }
}

} // namespace
