/*
 * Each add() goes through the same steps: split the quad into pieces, clip each piece, append its
 * vertices and a fan of triangles, then extend the last batch or open a new one. Only the last
 * batch is ever extended, which keeps the drawing order of the quads. begin() must come before
 * add(), since clipping uses the area's size. The piece and polygon vectors are scratch space,
 * refilled for each use and kept as members to reuse their storage.
 */
#include "engine/render/DrawBatcher.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
uint8_t toByte(float channel) {
    // Rounds to nearest: 0.5 gives 127.5 and so 128.
    return static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

float within(float from, float to, float share) {
    return from + (to - from) * share;
}
} // namespace

VertexColor DrawBatcher::toVertexColor(Color color) {
    return {toByte(color.r), toByte(color.g), toByte(color.b), toByte(color.a)};
}

void DrawBatcher::begin(float width, float height) {
    m_width = width;
    m_height = height;
    clear();
}

void DrawBatcher::clear() {
    // Clearing a vector keeps its capacity, so later frames of similar size need no new storage.
    m_batches.clear();
    m_vertices.clear();
    m_indices.clear();
}

void DrawBatcher::add(const BatchQuad& quad, const BatchTexture& texture) {
    if (quad.repeat) {
        RepeatedQuad::split(quad.corners, quad.uv, m_pieces);
    } else {
        m_pieces.assign(1, {quad.corners, quad.uv});
    }
    const VertexColor color = toVertexColor(quad.color);
    // Judged on the rounded alpha: 0.999 becomes 255 and can be copied, 0.998 becomes 254 and
    // blends.
    const bool blend = color.a != 255 || !texture.opaque;
    const bool joins = !m_batches.empty() && m_batches.back().texture == texture.handle &&
                       m_batches.back().blend == blend;
    const auto firstVertex = static_cast<int>(m_vertices.size());
    const auto firstIndex = static_cast<int>(m_indices.size());
    // Indices count from the batch's first vertex, so a quad that joins must use the start of the
    // existing batch, not its own.
    const int base = joins ? m_batches.back().firstVertex : firstVertex;
    for (const TexturedQuad& piece : m_pieces) {
        addPiece(piece, color, texture.region, base);
    }
    // addPiece() adds either both vertices and indices or neither, so a count of zero means
    // nothing was appended. Returning before a batch is opened avoids leaving an empty one.
    const int indexCount = static_cast<int>(m_indices.size()) - firstIndex;
    if (indexCount == 0) { // wholly outside the drawing area
        return;
    }
    if (!joins) {
        // Opened with zero counts; the lines below add this quad's share for new and joined
        // batches alike.
        m_batches.push_back({texture.handle, blend, firstVertex, 0, firstIndex, 0});
    }
    DrawBatch& batch = m_batches.back();
    batch.vertexCount += static_cast<int>(m_vertices.size()) - firstVertex;
    batch.indexCount += indexCount;
}

void DrawBatcher::addPiece(const TexturedQuad& piece, VertexColor color, const UvRect& region,
                           int base) {
    // Must follow the corner order of the piece: top-left, top-right, bottom-right, bottom-left.
    const std::array<Vec2, 4> uv = {
        Vec2{piece.uv.left, piece.uv.top}, Vec2{piece.uv.right, piece.uv.top},
        Vec2{piece.uv.right, piece.uv.bottom}, Vec2{piece.uv.left, piece.uv.bottom}};
    m_polygon.clear();
    for (size_t i = 0; i < 4; ++i) {
        m_polygon.push_back({piece.corners[i], uv[i]});
    }
    PolygonClip::toRect(m_polygon, -kClipMargin, -kClipMargin, m_width + kClipMargin,
                        m_height + kClipMargin, m_clipScratch);
    if (m_polygon.size() < 3) {
        return;
    }
    // For a batch that starts at vertex 100 when 104 exist, this piece's indices start at 4.
    const int first = static_cast<int>(m_vertices.size()) - base;
    for (const ClipVertex& v : m_polygon) {
        // Clipping mixes coordinates inside 0..1; the clamp only catches rounding, which
        // would make a renderer refuse the whole batch.
        const float u = std::clamp(v.uv.x, 0.0f, 1.0f);
        const float w = std::clamp(v.uv.y, 0.0f, 1.0f);
        m_vertices.push_back(
            {v.position,
             color,
             {within(region.left, region.right, u), within(region.top, region.bottom, w)}});
    }
    // A fan around corner 0: five corners give (0,1,2), (0,2,3) and (0,3,4). This covers the
    // polygon properly as long as it is convex.
    for (int k = 1; k + 1 < static_cast<int>(m_polygon.size()); ++k) {
        for (int corner : {0, k, k + 1}) {
            m_indices.push_back(first + corner);
        }
    }
}

} // namespace engine
