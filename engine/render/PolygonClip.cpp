/*
 * Cuts a polygon down to a rectangle one side at a time, each pass reading the corners the
 * previous one wrote. The two vectors swap roles between passes, so they must be different
 * objects.
 */
#include "engine/render/PolygonClip.h"

#include <utility>

namespace engine {
namespace {

ClipVertex lerp(const ClipVertex& a, const ClipVertex& b, float t) {
    return {{a.position.x + (b.position.x - a.position.x) * t,
             a.position.y + (b.position.y - a.position.y) * t},
            {a.uv.x + (b.uv.x - a.uv.x) * t, a.uv.y + (b.uv.y - a.uv.y) * t}};
}

// Keeps the part of the polygon where inside(v) >= 0; inside is linear along an edge.
template <class Inside>
void clipEdge(const std::vector<ClipVertex>& in, std::vector<ClipVertex>& out, Inside inside) {
    out.clear();
    for (size_t i = 0; i < in.size(); ++i) {
        const ClipVertex& a = in[i];
        const ClipVertex& b = in[(i + 1) % in.size()];
        const float da = inside(a);
        const float db = inside(b);
        if (da >= 0) {
            out.push_back(a);
        }
        // One end is inside and the other outside, so da - db cannot be zero. With da = 3 and db =
        // -1 the cut lies at t = 3 / 4 of the way from a to b.
        if ((da >= 0) != (db >= 0)) {
            out.push_back(lerp(a, b, da / (da - db)));
        }
    }
}

} // namespace

void PolygonClip::toRect(std::vector<ClipVertex>& polygon, float left, float top, float right,
                         float bottom, std::vector<ClipVertex>& scratch) {
    // Four passes, an even number, leave the result in polygon.
    clipEdge(polygon, scratch, [left](const ClipVertex& v) { return v.position.x - left; });
    clipEdge(scratch, polygon, [right](const ClipVertex& v) { return right - v.position.x; });
    clipEdge(polygon, scratch, [top](const ClipVertex& v) { return v.position.y - top; });
    clipEdge(scratch, polygon, [bottom](const ClipVertex& v) { return bottom - v.position.y; });
}

} // namespace engine
