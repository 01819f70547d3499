#include "engine/render/Letterbox.h"

#include <gtest/gtest.h>

#include <array>

using engine::BannerGravity;
using engine::Letterbox;
using engine::Rect;
using engine::Vec2;

namespace {

constexpr engine::PixelSize kPortrait{9, 16};

struct Layout {
    int drawableWidth, drawableHeight, topStrip, bottomStrip;
    int x, y, width, height;
    bool bars;
    float top, bottom; // strip heights as laid out
};

TEST(Letterbox, GameAreaIsTheLargestCentredPortraitAreaBetweenTheBannerStrips) {
    const Layout cases[] = {
        // Without banners.
        {450, 800, 0, 0, 0, 0, 450, 800, false, 0, 0},   // exactly 9:16
        {900, 1600, 0, 0, 0, 0, 900, 1600, false, 0, 0}, // a high-DPI drawable
        {600, 800, 0, 0, 75, 0, 450, 800, true, 0, 0},   // wider: bars left and right
        {1280, 720, 0, 0, 437, 0, 405, 720, true, 0, 0}, // landscape
        {450, 1000, 0, 0, 0, 100, 450, 800, true, 0, 0}, // taller: bars above and below
        {451, 800, 0, 0, 0, 0, 450, 800, true, 0, 0},    // one odd pixel: the right bar
        {300, 900, 0, 0, 0, 183, 300, 533, true, 0, 0},  // tall phone
        {0, 0, 0, 0, 0, 0, 0, 0, false, 0, 0},           // minimised
        // A banner at the bottom.
        {450, 800, 0, 64, 18, 0, 414, 736, true, 0, 64},    // the area narrows above it
        {300, 900, 0, 100, 0, 133, 300, 533, true, 0, 100}, // centred in what is left
        {1280, 720, 0, 64, 455, 0, 369, 656, true, 0, 64},  // landscape
        {720, 1280, 0, 100, 28, 0, 664, 1180, true, 0, 100},
        {200, 2000, 0, 100, 0, 772, 200, 356, true, 0, 100}, // very tall
        {3000, 300, 0, 32, 1424, 0, 151, 268, true, 0, 32},  // very wide
        // A banner at the top, and at both sides.
        {450, 800, 64, 0, 18, 64, 414, 736, true, 64, 0},
        {3000, 300, 32, 0, 1424, 32, 151, 268, true, 32, 0},
        {450, 800, 64, 64, 36, 64, 378, 672, true, 64, 64},
        // Strips taller than the window keep half of it for the game, shared alike.
        {450, 800, 0, 1000, 112, 0, 225, 400, true, 0, 400},
        {450, 800, 600, 200, 112, 300, 225, 400, true, 300, 100},
        {0, 0, 0, 64, 0, 0, 0, 0, false, 0, 0},
    };
    for (const Layout& c : cases) {
        const Letterbox box(kPortrait, c.drawableWidth, c.drawableHeight, c.topStrip,
                            c.bottomStrip);
        SCOPED_TRACE(testing::Message() << c.drawableWidth << "x" << c.drawableHeight << " strips "
                                        << c.topStrip << "/" << c.bottomStrip);
        EXPECT_EQ(box.x(), c.x);
        EXPECT_EQ(box.y(), c.y);
        EXPECT_EQ(box.width(), c.width);
        EXPECT_EQ(box.height(), c.height);
        EXPECT_EQ(box.hasBars(), c.bars);
        const Rect top = box.strip(true);
        const Rect bottom = box.strip(false);
        EXPECT_EQ(top, (Rect{0, 0, static_cast<float>(c.drawableWidth), c.top}));
        EXPECT_EQ(bottom, (Rect{0, static_cast<float>(c.drawableHeight) - c.bottom,
                                static_cast<float>(c.drawableWidth), c.bottom}));
        // The game area keeps 9:16 to a pixel, and lies inside the window between the strips.
        EXPECT_LE(std::abs(c.width * 16 - c.height * 9), 16);
        EXPECT_GE(box.x(), 0);
        EXPECT_LE(box.x() + box.width(), c.drawableWidth);
        EXPECT_GE(static_cast<float>(box.y()), top.height);
        EXPECT_LE(static_cast<float>(box.y() + box.height()), bottom.y);
    }
}

TEST(Letterbox, GameAreaKeepsTheShapeItIsGiven) {
    struct Case {
        engine::PixelSize shape;
        int drawableWidth, drawableHeight;
        int x, y, width, height;
    };
    const Case cases[] = {
        {{720, 1280}, 1000, 800, 275, 0, 450, 800}, // the same shape as 9:16
        {{16, 9}, 800, 800, 0, 175, 800, 450},      // landscape: bars above and below
        {{1, 1}, 600, 800, 0, 100, 600, 600},
        {{0, 0}, 600, 800, 0, 0, 600, 800}, // no shape: the whole area
    };
    for (const Case& c : cases) {
        const Letterbox box(c.shape, c.drawableWidth, c.drawableHeight);
        EXPECT_EQ(box.x(), c.x) << c.shape.width << ":" << c.shape.height;
        EXPECT_EQ(box.y(), c.y) << c.shape.width << ":" << c.shape.height;
        EXPECT_EQ(box.width(), c.width) << c.shape.width << ":" << c.shape.height;
        EXPECT_EQ(box.height(), c.height) << c.shape.width << ":" << c.shape.height;
    }
}

TEST(Letterbox, BarsAreTheDrawableAreaAroundTheGameArea) {
    struct Case {
        Letterbox box;
        std::array<Rect, 4> bars; // above, below, left, right
    };
    const Case cases[] = {
        {{kPortrait, 450, 800},
         {{{0, 0, 450, 0}, {0, 800, 450, 0}, {0, 0, 0, 800}, {450, 0, 0, 800}}}},
        {{kPortrait, 600, 800},
         {{{0, 0, 600, 0}, {0, 800, 600, 0}, {0, 0, 75, 800}, {525, 0, 75, 800}}}},
        {{kPortrait, 450, 1000},
         {{{0, 0, 450, 100}, {0, 900, 450, 100}, {0, 100, 0, 800}, {450, 100, 0, 800}}}},
        {{kPortrait, 451, 800},
         {{{0, 0, 451, 0}, {0, 800, 451, 0}, {0, 0, 0, 800}, {450, 0, 1, 800}}}},
        // The banner strips are bars too, until a banner is drawn in them.
        {{kPortrait, 720, 1280, 0, 100},
         {{{0, 0, 720, 0}, {0, 1180, 720, 100}, {0, 0, 28, 1180}, {692, 0, 28, 1180}}}},
        {{kPortrait, 450, 800, 64, 64},
         {{{0, 0, 450, 64}, {0, 736, 450, 64}, {0, 64, 36, 672}, {414, 64, 36, 672}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.box.drawableWidth() << "x" << c.box.drawableHeight());
        const std::array<Rect, 4> bars = c.box.bars();
        float covered = c.box.area().width * c.box.area().height;
        for (size_t i = 0; i < bars.size(); ++i) {
            EXPECT_EQ(bars[i], c.bars[i]) << "bar " << i;
            covered += bars[i].width * bars[i].height;
        }
        // Together with the game area they cover the drawable area once.
        EXPECT_EQ(covered, static_cast<float>(c.box.drawableWidth() * c.box.drawableHeight()));
    }
}

TEST(Letterbox, BannerSitsInTheStripOfItsSideAtItsEdge) {
    const Letterbox both(kPortrait, 450, 800, 64, 64);
    const Letterbox bottomOnly(kPortrait, 450, 800, 0, 64);
    const Letterbox tooTall(kPortrait, 450, 800, 0, 1000);
    const Letterbox fractional(kPortrait, 1080, 2340, 237, 237); // 236.25 rounded up
    const struct {
        const Letterbox& box;
        Vec2 size;
        BannerGravity gravity;
        Rect rect;
    } cases[] = {
        {both, {450, 64}, BannerGravity::Bottom, {0, 736, 450, 64}},
        {both, {450, 64}, BannerGravity::Top, {0, 0, 450, 64}},
        {both, {320, 50}, BannerGravity::Bottom, {65, 750, 320, 50}},
        {both, {320, 50}, BannerGravity::BottomLeft, {0, 750, 320, 50}},
        {both, {320, 50}, BannerGravity::BottomRight, {130, 750, 320, 50}},
        {both, {320, 50}, BannerGravity::TopLeft, {0, 0, 320, 50}},
        {both, {320, 50}, BannerGravity::TopRight, {130, 0, 320, 50}},
        {both, {320, 50}, BannerGravity::Center, {65, 750, 320, 50}},      // no side: the bottom
        {both, {640, 64}, BannerGravity::Top, {0, 0, 450, 64}},            // cut to the window
        {tooTall, {450, 1000}, BannerGravity::Bottom, {0, 400, 450, 400}}, // cut to its strip
        {bottomOnly, {450, 64}, BannerGravity::Top, {0, 0, 450, 0}},       // no strip: nothing
        // Whole pixels, as the strips: the banner fills the strip its height made.
        {fractional, {1080, 236.25f}, BannerGravity::Top, {0, 0, 1080, 237}},
        {fractional, {1080, 236.25f}, BannerGravity::Bottom, {0, 2103, 1080, 237}},
        {fractional, {840.5f, 131.25f}, BannerGravity::Center, {119, 2208, 841, 132}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.box.bannerRect(c.size, c.gravity), c.rect)
            << c.size.x << "x" << c.size.y << " gravity " << static_cast<int>(c.gravity);
    }
}

TEST(Letterbox, DrawablePixelsBecomeScreenPointsFromTheBottomLeftOfTheArea) {
    const struct {
        Letterbox box;
        Vec2 drawable, screen;
    } cases[] = {
        {{kPortrait, 600, 800}, {75, 800}, {0, 0}},        // bottom left of the area
        {{kPortrait, 600, 800}, {525, 0}, {450, 800}},     // top right
        {{kPortrait, 600, 800}, {300, 400}, {225, 400}},   // centre
        {{kPortrait, 600, 800}, {10, 400}, {-65, 400}},    // in the left bar: outside the screen
        {{kPortrait, 450, 800, 64, 0}, {18, 800}, {0, 0}}, // area (18, 64) 414 x 736
        {{kPortrait, 450, 800, 64, 0}, {432, 64}, {414, 736}},
        {{kPortrait, 450, 800, 64, 0}, {100, 10}, {82, 790}},  // in the top strip: above the screen
        {{kPortrait, 450, 800, 0, 64}, {100, 780}, {82, -44}}, // in the bottom strip: below it
    };
    for (const auto& c : cases) {
        const Vec2 screen = c.box.toScreen(c.drawable);
        EXPECT_FLOAT_EQ(screen.x, c.screen.x);
        EXPECT_FLOAT_EQ(screen.y, c.screen.y);
        const Vec2 back = c.box.toDrawable(screen);
        EXPECT_FLOAT_EQ(back.x, c.drawable.x);
        EXPECT_FLOAT_EQ(back.y, c.drawable.y);
        const Vec2 area = c.box.toArea(screen);
        EXPECT_FLOAT_EQ(area.x, c.drawable.x - static_cast<float>(c.box.x()));
        EXPECT_FLOAT_EQ(area.y, c.drawable.y - static_cast<float>(c.box.y()));
    }
}

// The game's pointer never leaves the game area: a point outside it is held to its edge.
TEST(Letterbox, PointsOutsideTheScreenAreHeldToItsEdges) {
    const Letterbox box(kPortrait, 1080, 2340, 237, 0);
    const struct {
        Vec2 drawable, held;
    } cases[] = {
        {{540, 236.9f}, {540, 1920}}, // in the strip: the screen's top
        {{540, 327.9f}, {540, 1920}}, // in the bar below it
        {{540, 2339}, {540, 0}},      // in the bar at the bottom
        {{-3, 1000}, {0, 1248}},      // off the drawable area's left
        {{540, 1000}, {540, 1248}},   // inside: as it is
    };
    for (const auto& c : cases) {
        const Vec2 held = box.insideScreen(box.toScreen(c.drawable));
        EXPECT_FLOAT_EQ(held.x, c.held.x) << c.drawable.x << ", " << c.drawable.y;
        EXPECT_FLOAT_EQ(held.y, c.held.y) << c.drawable.x << ", " << c.drawable.y;
    }
}

} // namespace

namespace {

// A 450 x 900 layout with a 50 px bottom strip, placed clear of a 40 px notch at the top, a
// 10 px home bar at the bottom and 20 px on the left of a 470 x 950 drawable area.
TEST(Letterbox, PlacedInALargerAreaKeepsEverythingInsideTheClearPart) {
    const Letterbox inner(kPortrait, 450, 900, 0, 50);
    const Letterbox box = inner.placedIn(470, 950, 20, 40);
    EXPECT_EQ(box.drawableWidth(), 470);
    EXPECT_EQ(box.drawableHeight(), 950);
    EXPECT_EQ(box.area(),
              (Rect{20 + static_cast<float>(inner.x()), 40 + static_cast<float>(inner.y()),
                    static_cast<float>(inner.width()), static_cast<float>(inner.height())}));
    EXPECT_EQ(box.strip(false), (Rect{20, 890, 450, 50}));
    EXPECT_EQ(box.strip(true), (Rect{20, 40, 450, 0}));
    EXPECT_EQ(box.bannerRect({320, 50}, BannerGravity::Bottom), (Rect{85, 890, 320, 50}));
    EXPECT_TRUE(box.hasBars());
    const Vec2 corner = box.toDrawable({0, 0}); // the game area's bottom left
    EXPECT_FLOAT_EQ(corner.x, 20 + static_cast<float>(inner.x()));
    EXPECT_FLOAT_EQ(corner.y, 40 + static_cast<float>(inner.y() + inner.height()));
    // The bars cover the whole drawable area around the game, the margins included.
    const auto bars = box.bars();
    EXPECT_EQ(bars[0].height, static_cast<float>(box.y()));
    EXPECT_EQ(bars[1].y + bars[1].height, 950.0f);
}

} // namespace
