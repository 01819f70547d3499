#include "engine/render/RepeatedQuad.h"

#include <gtest/gtest.h>

#include <vector>

using engine::RepeatedQuad;
using engine::TexturedQuad;
using engine::UvRect;
using engine::Vec2;

namespace {

// A 100 x 50 quad on the screen: top-left, top-right, bottom-right, bottom-left.
const std::array<Vec2, 4> kQuad = {Vec2{0, 50}, Vec2{100, 50}, Vec2{100, 0}, Vec2{0, 0}};

void expectUv(const UvRect& actual, const UvRect& expected) {
    EXPECT_NEAR(actual.left, expected.left, 1e-5f);
    EXPECT_NEAR(actual.top, expected.top, 1e-5f);
    EXPECT_NEAR(actual.right, expected.right, 1e-5f);
    EXPECT_NEAR(actual.bottom, expected.bottom, 1e-5f);
}

TEST(RepeatedQuad, CoordinatesInsideOneCopyStayOnePiece) {
    std::vector<TexturedQuad> pieces;
    RepeatedQuad::split(kQuad, {0.25f, 0, 0.75f, 1}, pieces);
    ASSERT_EQ(pieces.size(), 1u);
    expectUv(pieces[0].uv, {0.25f, 0, 0.75f, 1});
    EXPECT_EQ(pieces[0].corners, kQuad);
}

TEST(RepeatedQuad, CutsWhereCoordinatesCrossWholeNumbers) {
    std::vector<TexturedQuad> pieces;
    // Two copies across, one and a half down starting a quarter in.
    RepeatedQuad::split(kQuad, {0, -0.25f, 2, 1.25f}, pieces);
    ASSERT_EQ(pieces.size(), 2u * 3u);
    // Row by row from the top, left to right.
    expectUv(pieces[0].uv, {0, 0.75f, 1, 1});
    expectUv(pieces[1].uv, {0, 0.75f, 1, 1});
    expectUv(pieces[2].uv, {0, 0, 1, 1});
    expectUv(pieces[4].uv, {0, 0, 1, 0.25f});
    // The pieces tile the quad: the middle row spans y 41.67 .. 8.33, the right column
    // x 50 .. 100.
    const TexturedQuad& middleRight = pieces[3];
    EXPECT_NEAR(middleRight.corners[0].x, 50, 1e-3f);
    EXPECT_NEAR(middleRight.corners[0].y, 50 - 50.0f / 6, 1e-3f);
    EXPECT_NEAR(middleRight.corners[2].x, 100, 1e-3f);
    EXPECT_NEAR(middleRight.corners[2].y, 50.0f / 6, 1e-3f);
}

TEST(RepeatedQuad, MirroredCoordinatesKeepTheirDirectionInEachPiece) {
    std::vector<TexturedQuad> pieces;
    RepeatedQuad::split(kQuad, {1.5f, 0, -0.5f, 1}, pieces);
    ASSERT_EQ(pieces.size(), 3u);
    expectUv(pieces[0].uv, {0.5f, 0, 0, 1});
    expectUv(pieces[1].uv, {1, 0, 0, 1});
    expectUv(pieces[2].uv, {1, 0, 0.5f, 1});
    EXPECT_NEAR(pieces[0].corners[1].x, 25, 1e-3f);
    EXPECT_NEAR(pieces[2].corners[0].x, 75, 1e-3f);
}

TEST(RepeatedQuad, RotatedQuadsAreCutAlongTheirOwnSides) {
    // The same quad turned a quarter: its top edge runs down the screen's right side.
    const std::array<Vec2, 4> turned = {Vec2{50, 100}, Vec2{50, 0}, Vec2{0, 0}, Vec2{0, 100}};
    std::vector<TexturedQuad> pieces;
    RepeatedQuad::split(turned, {0, 0, 2, 1}, pieces);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_NEAR(pieces[0].corners[1].x, 50, 1e-3f);
    EXPECT_NEAR(pieces[0].corners[1].y, 50, 1e-3f);
    EXPECT_NEAR(pieces[1].corners[3].x, 0, 1e-3f);
    EXPECT_NEAR(pieces[1].corners[3].y, 50, 1e-3f);
}

// A scrolling texture's offsets put cuts at every fraction; the pieces' coordinates must
// stay inside 0..1 exactly, or the renderer refuses to draw the quad at all.
TEST(RepeatedQuad, PieceCoordinatesNeverLeaveOneCopy) {
    std::vector<TexturedQuad> pieces;
    for (int step = 0; step < 500; ++step) {
        const float top = -2.5f + static_cast<float>(step) * 0.00731f;
        RepeatedQuad::split(kQuad, {0, top, 1, top + 2.717f}, pieces);
        for (const TexturedQuad& piece : pieces) {
            for (float v : {piece.uv.left, piece.uv.top, piece.uv.right, piece.uv.bottom}) {
                ASSERT_GE(v, 0.0f) << top;
                ASSERT_LE(v, 1.0f) << top;
            }
        }
    }
}

TEST(RepeatedQuad, SidesWithFarTooManyCopiesStayWhole) {
    std::vector<TexturedQuad> pieces;
    RepeatedQuad::split(kQuad, {0, 0, 1e8f, 3}, pieces);
    EXPECT_EQ(pieces.size(), 3u);
}

} // namespace
