/*
 * Clips quads in place to a 100 by 100 rectangle and checks the corners that remain. A quad may
 * stay whole, be cut, or vanish, and cut corners must get matching texture coordinates. Each call
 * is also handed a scratch vector, which the tests never read.
 */
#include "engine/render/PolygonClip.h"

#include <gtest/gtest.h>

#include <vector>

using engine::ClipVertex;
using engine::PolygonClip;

namespace {

// Texture coordinates run from 0 to 1 across the quad, with v = 0 at the top.
std::vector<ClipVertex> quad(float left, float top, float right, float bottom) {
    return {{{left, top}, {0, 0}},
            {{right, top}, {1, 0}},
            {{right, bottom}, {1, 1}},
            {{left, bottom}, {0, 1}}};
}

TEST(PolygonClip, InsideStaysAsItIs) {
    auto polygon = quad(10, 10, 20, 20);
    std::vector<ClipVertex> scratch;
    PolygonClip::toRect(polygon, 0, 0, 100, 100, scratch);
    ASSERT_EQ(polygon.size(), 4u);
    EXPECT_FLOAT_EQ(polygon[2].position.x, 20);
    EXPECT_FLOAT_EQ(polygon[2].uv.y, 1);
}

TEST(PolygonClip, AFarTallQuadIsCutToTheViewWithItsTextureCoordinates) {
    // A road 100 times the view's height, centred: only the middle hundredth remains.
    auto polygon = quad(0, -4950, 100, 5050);
    std::vector<ClipVertex> scratch;
    PolygonClip::toRect(polygon, 0, 0, 100, 100, scratch);
    ASSERT_EQ(polygon.size(), 4u);
    for (const ClipVertex& v : polygon) {
        EXPECT_GE(v.position.y, 0);
        EXPECT_LE(v.position.y, 100);
        // The quad is 10,000 high and starts at -4950, so y = 0 maps to 4950 / 10000 = 0.495 and y
        // = 100 to 0.505.
        EXPECT_NEAR(v.uv.y, v.position.y == 0 ? 0.495f : 0.505f, 1e-4f);
    }
}

TEST(PolygonClip, NothingInsideLeavesNothing) {
    auto polygon = quad(200, 200, 300, 300);
    std::vector<ClipVertex> scratch;
    PolygonClip::toRect(polygon, 0, 0, 100, 100, scratch);
    EXPECT_TRUE(polygon.empty());
}

TEST(PolygonClip, ACornerOverlapBecomesTheOverlap) {
    auto polygon = quad(50, 50, 150, 150);
    std::vector<ClipVertex> scratch;
    PolygonClip::toRect(polygon, 0, 0, 100, 100, scratch);
    ASSERT_EQ(polygon.size(), 4u);
    float maxX = 0;
    for (const ClipVertex& v : polygon) {
        maxX = std::max(maxX, v.position.x);
    }
    EXPECT_FLOAT_EQ(maxX, 100);
}

} // namespace
