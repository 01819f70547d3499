/*
 * Checks how quads become draw batches: when a quad joins the last batch or opens a new one, how
 * its texture coordinates land in a picture's region of a shared page, and how it is cut to the
 * area. The fixture calls begin with a 360 by 640 area before each of its tests, which then add
 * quads and read back batches, vertices and indices. Indices count from their batch's own first
 * vertex, so the tests resolve them through one helper and compare plain triangle corners,
 * whatever order the batcher stores its vertices in.
 */
#include "engine/render/DrawBatcher.h"

#include <gtest/gtest.h>

#include <vector>

using engine::BatchQuad;
using engine::BatchTexture;
using engine::BatchVertex;
using engine::Color;
using engine::DrawBatch;
using engine::DrawBatcher;
using engine::UvRect;
using engine::Vec2;

namespace {

constexpr float kWidth = 360;
constexpr float kHeight = 640;

// Only the addresses matter: a batch is matched to its page by pointer, and the values are not
// read.
int pageA = 0, pageB = 0; // stand-ins for a backend's textures
// Page, then the region as left, top, right, bottom in 0..1 of the page, then whether the picture
// is opaque. Three of the four share pageA, so a change of region can be told apart from a change
// of page.
const BatchTexture kOnA{&pageA, {0, 0, 0.5f, 0.25f}, true};
const BatchTexture kElsewhereOnA{&pageA, {0.5f, 0.5f, 1, 1}, true};
const BatchTexture kSeeThroughOnA{&pageA, {0, 0.5f, 0.25f, 0.75f}, false};
const BatchTexture kOnB{&pageB, {0, 0, 1, 1}, true};

// A quad of the area in pixels, origin top left.
BatchQuad quad(float left, float top, float right, float bottom, UvRect uv = {}, Color color = {}) {
    // The corners run top left, top right, bottom right, bottom left. The false leaves repeat off;
    // the repeating test turns it on itself.
    return {{Vec2{left, top}, Vec2{right, top}, Vec2{right, bottom}, Vec2{left, bottom}},
            uv,
            false,
            color};
}

class DrawBatcherTest : public testing::Test {
protected:
    void SetUp() override { batcher.begin(kWidth, kHeight); }

    // The vertices of a batch's triangles, in index order.
    std::vector<BatchVertex> triangles(const DrawBatch& batch) const {
        std::vector<BatchVertex> out;
        for (int i = 0; i < batch.indexCount; ++i) {
            const int index = batcher.indices()[static_cast<size_t>(batch.firstIndex + i)];
            // An index is relative to firstVertex and must stay below the batch's own vertexCount:
            // with firstVertex 8, index 3 means vertex 11 of the shared array.
            EXPECT_GE(index, 0);
            EXPECT_LT(index, batch.vertexCount);
            out.push_back(batcher.vertices()[static_cast<size_t>(batch.firstVertex + index)]);
        }
        return out;
    }

    DrawBatcher batcher;
};

TEST_F(DrawBatcherTest, ConsecutiveQuadsOfOneTextureMakeOneBatch) {
    struct Step {
        const BatchTexture* texture;
        size_t batchesAfter;
    };
    // The fifth step returns to pageA but opens a third batch, because only the last batch can be
    // extended. Joining the first one would draw that quad before the pageB quads added ahead of
    // it.
    const Step steps[] = {
        {&kOnA, 1}, {&kElsewhereOnA, 1}, {&kOnB, 2}, {&kOnB, 2}, {&kOnA, 3}, {&kOnA, 3},
    };
    for (const Step& step : steps) {
        batcher.add(quad(10, 10, 50, 50), *step.texture);
        EXPECT_EQ(batcher.batches().size(), step.batchesAfter);
    }
    const auto& batches = batcher.batches();
    EXPECT_EQ(batches[0].texture, &pageA);
    EXPECT_EQ(batches[1].texture, &pageB);
    EXPECT_EQ(batches[2].texture, &pageA);
    EXPECT_EQ(batches[0].indexCount, 12); // two quads, two triangles each
    // Batches lie end to end in the shared vertex and index arrays, without gaps, and the last one
    // ends where the vertices end.
    EXPECT_EQ(batches[1].firstVertex, batches[0].firstVertex + batches[0].vertexCount);
    EXPECT_EQ(batches[1].firstIndex, batches[0].firstIndex + batches[0].indexCount);
    EXPECT_EQ(static_cast<size_t>(batches[2].firstVertex + batches[2].vertexCount),
              batcher.vertices().size());
}

TEST_F(DrawBatcherTest, QuadsThatBlendAndQuadsThatCoverGoInSeparateBatches) {
    struct Step {
        const BatchTexture* texture;
        float alpha;
        size_t batchesAfter;
        bool blends;
    };
    // A quad blends when its picture is not opaque or its colour's alpha is below 1. So the fourth
    // step, an opaque picture at alpha 0.5, joins the blending batch of the same page, and the
    // fifth, at alpha 1, needs a new one.
    const Step steps[] = {
        {&kOnA, 1, 1, false},   {&kElsewhereOnA, 1, 1, false}, {&kSeeThroughOnA, 1, 2, true},
        {&kOnA, 0.5f, 2, true}, // a see-through colour
        {&kOnA, 1, 3, false},   {&kOnB, 1, 4, false},          {&kOnB, 0.5f, 5, true},
    };
    for (const Step& step : steps) {
        batcher.add(quad(0, 0, 10, 10, {}, {1, 1, 1, step.alpha}), *step.texture);
        // An ASSERT, since back() below must not be called on an empty list.
        ASSERT_EQ(batcher.batches().size(), step.batchesAfter);
        EXPECT_EQ(batcher.batches().back().blend, step.blends);
    }
}

TEST_F(DrawBatcherTest, TextureCoordinatesMoveIntoThePicturesRegion) {
    // Half of the picture across (mirrored), all of it down, coloured red.
    batcher.add(quad(100, 200, 140, 260, {0.5f, 0, 0, 1}, {1, 0, 0, 1}), kOnA);
    ASSERT_EQ(batcher.batches().size(), 1u);
    const std::vector<BatchVertex> corners = triangles(batcher.batches()[0]);
    ASSERT_EQ(corners.size(), 6u);
    for (const BatchVertex& v : corners) {
        const float across = (v.position.x - 100) / 40; // 0 at the left edge
        const float down = (v.position.y - 200) / 60;
        // The quad's u runs from 0.5 to 0, scaled by the region's width of 0.5: 0.25 at the left
        // edge (x = 100), 0.125 at x = 120 and 0 at the right edge.
        EXPECT_NEAR(v.uv.x, 0.25f - 0.25f * across, 1e-5f); // region 0..0.5, from its middle
        EXPECT_NEAR(v.uv.y, 0.25f * down, 1e-5f);           // region 0..0.25
        EXPECT_EQ(v.color.r, 255);
        EXPECT_EQ(v.color.g, 0);
        EXPECT_EQ(v.color.a, 255);
    }
}

TEST_F(DrawBatcherTest, QuadsAreCutToTheAreaAndThoseOutsideAddNothing) {
    batcher.add(quad(-1000, -1000, -500, -500), kOnA); // wholly outside
    // A quad that is cut away entirely must not leave an empty batch behind either.
    EXPECT_TRUE(batcher.batches().empty());
    EXPECT_TRUE(batcher.vertices().empty());
    // A road far taller than the area: what remains lies within the margin.
    batcher.add(quad(100, -50000, 200, 50000, {0, 0, 1, 1}), kOnB);
    ASSERT_EQ(batcher.batches().size(), 1u);
    for (const BatchVertex& v : triangles(batcher.batches()[0])) {
        EXPECT_GE(v.position.y, -DrawBatcher::kClipMargin);
        EXPECT_LE(v.position.y, kHeight + DrawBatcher::kClipMargin);
        // Cutting an edge has to move its texture coordinate by the same share, or the picture
        // would be squeezed into what remains. The quad is 100000 px tall, so y = 0 keeps v = 0.5
        // and y = 640 keeps 0.5064.
        EXPECT_NEAR(v.uv.y, (v.position.y + 50000) / 100000, 1e-4f);
    }
}

TEST_F(DrawBatcherTest, ARepeatingQuadShowsWholeCopiesOfItsPicturesRegion) {
    // v runs to 4 over 400 px, which makes four copies of 100 px each. Texture wrapping would
    // repeat the whole page instead of this picture's region, so each copy becomes a quad of its
    // own.
    BatchQuad road = quad(0, 0, 100, 400, {0, 0, 1, 4});
    road.repeat = true;
    batcher.add(road, kElsewhereOnA); // region 0.5..1 both ways
    ASSERT_EQ(batcher.batches().size(), 1u);
    const std::vector<BatchVertex> corners = triangles(batcher.batches()[0]);
    ASSERT_EQ(corners.size(), 4u * 6u); // one piece a copy
    for (size_t piece = 0; piece < 4; ++piece) {
        for (size_t k = 0; k < 6; ++k) {
            const BatchVertex& v = corners[piece * 6 + k];
            // Pieces are expected from top to bottom. Piece 1 covers y 100 to 200, so down goes
            // from 0 to 1 again and v restarts at 0.5.
            const float down = (v.position.y - 100.0f * static_cast<float>(piece)) / 100;
            EXPECT_NEAR(v.uv.y, 0.5f + 0.5f * down, 1e-4f) << "piece " << piece;
            EXPECT_GE(v.uv.x, 0.5f);
            EXPECT_LE(v.uv.x, 1.0f);
        }
    }
}

TEST_F(DrawBatcherTest, ClearEmptiesTheBatchesAndKeepsTheArea) {
    batcher.add(quad(0, 0, 10, 10), kOnA);
    batcher.clear();
    EXPECT_TRUE(batcher.batches().empty());
    EXPECT_TRUE(batcher.vertices().empty());
    EXPECT_TRUE(batcher.indices().empty());
    // No begin comes between clear and this add, so the cut relies on the size given in SetUp. The
    // quad reaches 100 px beyond the right and bottom edges.
    batcher.add(quad(kWidth - 5, kHeight - 5, kWidth + 100, kHeight + 100), kOnA);
    ASSERT_EQ(batcher.batches().size(), 1u);
    for (const BatchVertex& v : triangles(batcher.batches()[0])) {
        EXPECT_LE(v.position.x, kWidth + DrawBatcher::kClipMargin);
    }
}

TEST(DrawBatcherColour, ChannelsRoundToBytesAndStayInRange) {
    // 0.5 * 255 is 127.5 and rounds up to 128; -1 and 2 are held to 0 and 255 rather than wrapping
    // round; 1/255 must come back as 1, not be lost to truncation.
    const auto c = DrawBatcher::toVertexColor({0.5f, -1, 2, 1.0f / 255});
    EXPECT_EQ(c.r, 128);
    EXPECT_EQ(c.g, 0);
    EXPECT_EQ(c.b, 255);
    EXPECT_EQ(c.a, 1);
}

} // namespace
