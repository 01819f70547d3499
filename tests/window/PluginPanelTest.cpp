// The plug-in's test panel in a real window: every label is drawn inside its own button
// with the real font, at any window size, and no two buttons overlap.
#include "WindowFixture.h"

#include "engine/app/Gui.h"
#include "engine/app/GuiTextFit.h"
#include "engine/core/GameObject.h"
#include "engine/world/World.h"
#include "plugin/platforms/GuiExample.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

using engine::GuiTextFit;
using engine::Rect;

namespace {

struct WindowCase {
    int width, height;
    float readable; // the smallest font size a label may get, pixels
};

class PluginPanelTest : public window_tests::WindowFixture,
                        public testing::WithParamInterface<WindowCase> {};

// The comparisons are strict, so rectangles that only share an edge do not overlap: with x from 0
// to 10 and from 10 to 20, 10 < 10 is false.
bool overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

TEST_P(PluginPanelTest, EveryLabelFitsItsButtonAndNoButtonsOverlap) {
    const WindowCase& c = GetParam();
    open(c.width, c.height);
    // A FAIL inside open() returns only from open(), so the test must stop here itself before it
    // uses a null front end.
    ASSERT_TRUE(frontEnd);
    t->createObject("Panel").addComponent<PellixPlugin::Main::GuiExample>();
    runAndCapture(2);
    const auto& buttons = t->gui().buttons();
    // The exact count also keeps the loop below from passing on an empty list.
    ASSERT_EQ(buttons.size(), 14u);
    const GuiTextFit::Measure measure = frontEnd->renderer().textMeasure();
    for (size_t i = 0; i < buttons.size(); ++i) {
        const engine::GuiButton& button = buttons[i];
        const GuiTextFit::Fitted label =
            GuiTextFit::buttonLabel(button.rect, button.label, measure);
        const engine::Vec2 box = GuiTextFit::buttonLabelBox(button.rect);
        std::istringstream lines(label.text);
        // A label may be broken into several lines, and each must fit the box's width by itself.
        for (std::string line; std::getline(lines, line);) {
            EXPECT_GT(measure(line, label.fontSize), 0) << line;
            EXPECT_LE(measure(line, label.fontSize), box.x) << button.label;
        }
        // The text's height is taken as lines times font size: two lines at size 10 need a box at
        // least 20 high.
        EXPECT_LE(static_cast<float>(label.lines) * label.fontSize, box.y) << button.label;
        EXPECT_GE(label.fontSize, c.readable) << button.label;
        // Starting at i + 1 compares each pair once, 91 pairs for 14 buttons.
        for (size_t j = i + 1; j < buttons.size(); ++j) {
            EXPECT_FALSE(overlap(button.rect, buttons[j].rect))
                << button.label << " and " << buttons[j].label;
        }
    }
}

// Two sizes have the game's 9:16 shape. 300 x 900 is taller and 1280 x 720 wider, where the game
// area is only 405 pixels wide, so labels have less room than the window suggests.
INSTANTIATE_TEST_SUITE_P(WindowSizes, PluginPanelTest,
                         testing::Values(WindowCase{450, 800, 10}, WindowCase{300, 900, 7},
                                         WindowCase{360, 640, 8}, WindowCase{1280, 720, 8}),
                         [](const testing::TestParamInfo<WindowCase>& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

} // namespace
