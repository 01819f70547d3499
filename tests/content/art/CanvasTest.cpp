/*
 * Pins down how the canvas fills shapes, mixes colours and gives out its bytes, and which glyphs
 * the pixel font has. Each canvas test draws on a fresh canvas, clear unless a colour is given,
 * and reads pixels back. Shapes on whole pixels are checked exactly, while soft-edged ones are
 * checked by area and at chosen points.
 */
#include "content/art/Canvas.h"
#include "content/art/PixelFont.h"
#include "engine/render/Image.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using content::Canvas;
using content::PixelFont;

constexpr engine::Color kRed{1, 0, 0, 1};
constexpr engine::Color kClear{0, 0, 0, 0};

int opaqueCount(const Canvas& c) {
    int count = 0;
    for (int y = 0; y < c.height(); ++y) {
        for (int x = 0; x < c.width(); ++x) {
            // Counting pixels more than half covered lets soft edges roughly even out, so the
            // count comes close to the shape's area.
            count += c.pixel(x, y).a > 0.5f ? 1 : 0;
        }
    }
    return count;
}

TEST(Canvas, RectangleOnWholePixelsCoversExactlyThem) {
    Canvas c(10, 10);
    c.fillRect(2, 3, 6, 5, kRed);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            // The right and bottom bounds are exclusive: 2 to 6 by 3 to 5 covers 4 by 2 pixels.
            const bool inside = x >= 2 && x < 6 && y >= 3 && y < 5;
            EXPECT_EQ(c.pixel(x, y), inside ? kRed : kClear) << x << "," << y;
        }
    }
}

TEST(Canvas, HalfTransparentColourMixesWithWhatIsBelow) {
    Canvas c(1, 1, {0, 0, 1, 1});
    c.blend(0, 0, {1, 0, 0, 0.5f});
    const engine::Color p = c.pixel(0, 0);
    EXPECT_NEAR(p.r, 0.5f, 1e-5f);
    EXPECT_NEAR(p.b, 0.5f, 1e-5f);
    EXPECT_NEAR(p.a, 1.0f, 1e-5f);
}

TEST(Canvas, PartialCoverageOverNothingKeepsTheColourAndLowersAlpha) {
    Canvas c(1, 1);
    c.blend(0, 0, kRed, 0.25f);
    // Colour is not multiplied by alpha: red stays 1 where a premultiplied canvas would hold 0.25.
    EXPECT_EQ(c.pixel(0, 0).r, 1.0f);
    EXPECT_NEAR(c.pixel(0, 0).a, 0.25f, 1e-5f);
}

TEST(Canvas, DiscCoversItsAreaWithSmoothEdges) {
    Canvas c(40, 40);
    c.fillCircle(20, 20, 10, kRed);
    EXPECT_EQ(c.pixel(20, 20), kRed);
    EXPECT_EQ(c.pixel(2, 2), kClear);
    // The area is pi times 10 squared, about 314 pixels.
    EXPECT_NEAR(opaqueCount(c), 3.14159 * 100, 12);
    bool hasSoftEdge = false;
    for (int x = 0; x < 40; ++x) {
        // Row 13 cuts the circle well off its centre, where the edge falls between whole pixels.
        const float a = c.pixel(x, 13).a;
        hasSoftEdge = hasSoftEdge || (a > 0.05f && a < 0.95f);
    }
    EXPECT_TRUE(hasSoftEdge);
}

TEST(Canvas, OutlinesLeaveTheirInsideEmpty) {
    Canvas c(40, 40);
    c.strokeRoundRect(5, 5, 35, 35, 6, 2, kRed);
    EXPECT_EQ(c.pixel(20, 20), kClear);
    EXPECT_GT(c.pixel(20, 5).a, 0.9f);
    EXPECT_GT(c.pixel(5, 20).a, 0.9f);
    EXPECT_EQ(c.pixel(20, 1), kClear);

    Canvas ring(40, 40);
    ring.strokeCircle(20, 20, 10, 2, kRed);
    EXPECT_EQ(ring.pixel(20, 20), kClear);
    EXPECT_GT(ring.pixel(30, 20).a, 0.9f);
    EXPECT_EQ(ring.pixel(36, 20), kClear);
}

TEST(Canvas, TriangleFillsOnlyItsInside) {
    Canvas c(20, 20);
    c.fillTriangle({0, 0}, {20, 0}, {0, 20}, kRed);
    EXPECT_EQ(c.pixel(3, 3), kRed);
    EXPECT_EQ(c.pixel(17, 17), kClear);
    // Half of 20 by 20 is 200; the margin allows for pixels along the slanted side.
    EXPECT_NEAR(opaqueCount(c), 200, 12);
}

TEST(Canvas, DrawingOutsideIsIgnored) {
    Canvas c(4, 4);
    c.fillRect(-10, -10, -2, -2, kRed);
    c.fillCircle(100, 100, 5, kRed);
    c.blend(-1, 2, kRed);
    // Column 4 is one past the last. Without a bounds check a row-by-row index would land on the
    // first pixel of the next row, and the count would show it.
    c.setPixel(4, 0, kRed);
    EXPECT_EQ(opaqueCount(c), 0);
    EXPECT_EQ(c.pixel(-1, 0), kClear);
}

TEST(Canvas, GradientRunsFromTopToBottomColour) {
    Canvas c(2, 10);
    c.verticalGradient(0, 0, 2, 10, {0, 0, 0, 1}, {1, 1, 1, 1});
    EXPECT_LT(c.pixel(0, 0).r, 0.1f);
    EXPECT_GT(c.pixel(0, 9).r, 0.9f);
    EXPECT_LT(c.pixel(1, 4).r, c.pixel(1, 5).r);
}

TEST(Canvas, TextLightsTheGlyphCells) {
    Canvas c(5, 7);
    c.text("+", 2.5f, 3.5f, 1, kRed);
    const PixelFont::Glyph plus = PixelFont::glyph('+');
    for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 5; ++x) {
            // Bit 4 of a glyph row is its leftmost column, so x = 0 reads bit 4 and x = 4 reads
            // bit 0.
            const bool lit = (plus[static_cast<size_t>(y)] >> (4 - x)) & 1u;
            EXPECT_EQ(c.pixel(x, y).a > 0.5f, lit) << x << "," << y;
        }
    }
}

TEST(Canvas, BytesAreRgbaRowsFromTheTop) {
    Canvas c(2, 2);
    c.setPixel(1, 0, {1, 0.5f, 0, 1});
    // Pixel (1, 0) fills bytes 4 to 7, and 0.5 becomes 127.5, rounded up to 128.
    const std::vector<uint8_t> expected{0, 0, 0, 0, 255, 128, 0, 255, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(c.toBytes(), expected);
}

TEST(PixelFont, LabelsCanBeSpelled) {
    for (char c : std::string_view("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+-/?!<>*")) {
        EXPECT_TRUE(PixelFont::hasGlyph(c)) << c;
        // An empty glyph would pass the check above and still print nothing.
        EXPECT_NE(PixelFont::glyph(c), PixelFont::Glyph{}) << c;
    }
    EXPECT_EQ(PixelFont::glyph('p'), PixelFont::glyph('P'));
    EXPECT_FALSE(PixelFont::hasGlyph('~'));
    EXPECT_EQ(PixelFont::glyph('~'), PixelFont::Glyph{});
    EXPECT_EQ(PixelFont::glyph(' '), PixelFont::Glyph{});
}

TEST(PixelFont, TextWidthCountsSpacingBetweenGlyphs) {
    EXPECT_EQ(PixelFont::textColumns(""), 0);
    EXPECT_EQ(PixelFont::textColumns("A"), 5);
    // Three glyphs of 5 columns and two gaps of 1 make 17; no gap follows the last glyph.
    EXPECT_EQ(PixelFont::textColumns("BUY"), 17);
}

} // namespace
