#pragma once
// Clips a textured convex polygon to a rectangle (Sutherland-Hodgman), carrying the
// texture coordinates along. Quads that reach far outside the view are cut down to it
// before drawing, since some renderers drop triangles with very distant corners.
#include "engine/base/Math.h"

#include <vector>

namespace engine {

struct ClipVertex {
    Vec2 position;
    Vec2 uv;
};

class PolygonClip {
public:
    // Replaces `polygon` by its part inside [left, right] x [top, bottom]; empty when
    // nothing is inside. `scratch` is reused storage.
    static void toRect(std::vector<ClipVertex>& polygon, float left, float top, float right,
                       float bottom, std::vector<ClipVertex>& scratch);
};

} // namespace engine
