#pragma once
// Turns the quads of a frame into triangles for any backend, and gathers consecutive
// quads of one texture and one blend mode into one batch, so that a frame takes a few
// draws instead of one per quad. A quad is cut to the drawing area (with a margin: some renderers
// drop triangles with very distant corners), a repeating one into one piece per copy of its
// texture, and its texture coordinates are moved into the part of the texture (an atlas
// page, say) that holds its picture.
// Quads that let nothing through (opaque picture, opaque colour) are copied without
// blending, which costs a renderer less; the others blend.
#include "engine/base/Math.h"
#include "engine/render/DrawBatch.h"
#include "engine/render/PolygonClip.h"
#include "engine/render/RepeatedQuad.h"
#include "engine/render/UvRect.h"

#include <array>
#include <vector>

namespace engine {

// A quad to draw: its corners (top-left, top-right, bottom-right, bottom-left of the
// picture) in pixels of the drawing area, origin top left.
struct BatchQuad {
    std::array<Vec2, 4> corners{};
    UvRect uv;
    bool repeat = false; // texture coordinates beyond 0..1 repeat the picture
    Color color;         // multiplies the picture's
};

// Where the quad's picture lies: the backend's texture and the picture's part of it.
struct BatchTexture {
    const void* handle = nullptr;
    UvRect region;
    bool opaque = true; // no pixel of the picture lets anything through
};

class DrawBatcher {
public:
    // Starts the frame's batches in a drawing area of that size.
    void begin(float width, float height);
    void add(const BatchQuad& quad, const BatchTexture& texture);
    // Empties the batches once they are sent; the area stays.
    void clear();

    const std::vector<DrawBatch>& batches() const { return m_batches; }
    const std::vector<BatchVertex>& vertices() const { return m_vertices; }
    const std::vector<int>& indices() const { return m_indices; }

    static VertexColor toVertexColor(Color color);
    static constexpr float kClipMargin = 4.0f; // pixels beyond the drawing area kept

private:
    void addPiece(const TexturedQuad& piece, VertexColor color, const UvRect& region, int base);

    float m_width = 0;
    float m_height = 0;
    std::vector<DrawBatch> m_batches;
    std::vector<BatchVertex> m_vertices;
    std::vector<int> m_indices;
    std::vector<TexturedQuad> m_pieces;
    std::vector<ClipVertex> m_polygon;
    std::vector<ClipVertex> m_clipScratch;
};

} // namespace engine
