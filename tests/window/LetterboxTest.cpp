#include "engine/backends/sdl/Letterbox.h"

#include <gtest/gtest.h>

using engine::Vec2;
using engine::sdl::Letterbox;

namespace {

struct Fit {
    int drawableWidth, drawableHeight;
    int x, y, width, height;
    bool bars;
};

TEST(Letterbox, LargestCentredPortraitAreaThatFits) {
    const Fit cases[] = {
        {450, 800, 0, 0, 450, 800, false},   // exactly 9:16
        {900, 1600, 0, 0, 900, 1600, false}, // a high-DPI drawable
        {600, 800, 75, 0, 450, 800, true},   // wider: bars left and right
        {1280, 720, 437, 0, 405, 720, true}, // landscape
        {450, 1000, 0, 100, 450, 800, true}, // taller: bars above and below
        {451, 800, 0, 0, 450, 800, true},    // one odd pixel goes to the right bar
        {0, 0, 0, 0, 0, 0, false},           // minimised
    };
    for (const Fit& c : cases) {
        const Letterbox box(c.drawableWidth, c.drawableHeight);
        SCOPED_TRACE(testing::Message() << c.drawableWidth << "x" << c.drawableHeight);
        EXPECT_EQ(box.x(), c.x);
        EXPECT_EQ(box.y(), c.y);
        EXPECT_EQ(box.width(), c.width);
        EXPECT_EQ(box.height(), c.height);
        EXPECT_EQ(box.hasBars(), c.bars);
    }
}

TEST(Letterbox, DrawablePixelsBecomeScreenPointsFromTheBottomLeftOfTheArea) {
    const Letterbox box(600, 800); // area 450 x 800 at (75, 0)
    struct Case {
        Vec2 drawable, screen;
    };
    const Case cases[] = {
        {{75, 800}, {0, 0}},      // bottom left of the area
        {{525, 0}, {450, 800}},   // top right
        {{300, 400}, {225, 400}}, // centre
        {{10, 400}, {-65, 400}},  // in the left bar: outside the screen
    };
    for (const Case& c : cases) {
        const Vec2 screen = box.toScreen(c.drawable);
        EXPECT_FLOAT_EQ(screen.x, c.screen.x);
        EXPECT_FLOAT_EQ(screen.y, c.screen.y);
        const Vec2 area = box.toArea(screen);
        EXPECT_FLOAT_EQ(area.x, c.drawable.x - 75);
        EXPECT_FLOAT_EQ(area.y, c.drawable.y);
    }
}

} // namespace
