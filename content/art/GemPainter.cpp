/*
 * Paints a crystal as nested copies of one outline: a dark rim, a ring of shaded facets, a lighter
 * table on top and a small highlight. shapeOf picks the outline for a colour and scales it with
 * the radius, so all copies share the picture's centre, and facetShade lights each facet by its
 * direction from there.
 */
#include "content/art/GemPainter.h"

#include "content/art/Palette.h"

#include <cmath>
#include <vector>

namespace content {
namespace {

using engine::Color;
using engine::Vec2;

constexpr float kPi = 3.14159265f;
constexpr float kCentre = GemPainter::kSize / 2.0f;
constexpr float kRadius = kCentre - 2;

// A regular outline of `corners` points, every other one pulled in to `inner` (1: none),
// the first one at `turn` (radians from straight up).
std::vector<Vec2> outline(int corners, float inner, float turn, float radius) {
    std::vector<Vec2> points;
    for (int i = 0; i < corners; ++i) {
        // Angles run clockwise from straight up, hence sine for x and minus cosine for y, which
        // grows downwards. Four corners with radius 18 give (20,2), (38,20), (20,38) and (2,20).
        const float a = turn + static_cast<float>(i) * 2 * kPi / static_cast<float>(corners);
        const float r = i % 2 == 1 ? radius * inner : radius;
        points.push_back({kCentre + r * std::sin(a), kCentre - r * std::cos(a)});
    }
    return points;
}

std::vector<Vec2> shapeOf(C_Enums::CristalColor color, float radius) {
    switch (color) {
    case C_Enums::CristalColor::green:
        return outline(4, 1.0f, 0.0f, radius);
    case C_Enums::CristalColor::blue:
        return outline(16, 1.0f, 0.0f, radius * 0.92f);
    case C_Enums::CristalColor::yellow: {
        std::vector<Vec2> points = outline(3, 1.0f, 0.0f, radius * 1.1f);
        for (Vec2& p : points) {
            // The shift grows with the radius, so the smaller outlines stay evenly nested in the
            // larger ones.
            p.y += radius * 0.18f; // the triangle's middle sits at the picture's middle
        }
        return points;
    }
    case C_Enums::CristalColor::purpur:
        // Eight points alternate between the full radius and 0.45 of it, which makes four tips.
        // The count must be even for tips and notches to alternate all the way round.
        return outline(8, 0.45f, 0.0f, radius);
    default:
        return outline(6, 1.0f, kPi / 6, radius);
    }
}

// Lighter where a facet faces the upper left, darker where it faces away.
Color facetShade(Color base, Vec2 a, Vec2 b) {
    const float mx = (a.x + b.x) / 2 - kCentre;
    const float my = (a.y + b.y) / 2 - kCentre;
    // The lower limit of 1 prevents a division by zero when the edge's middle falls on the centre.
    const float length = std::max(std::hypot(mx, my), 1.0f);
    // Cosine of the angle to the upper left: an edge facing straight up gets about 0.71, one
    // facing the lower right -1.
    const float light = (-mx - my) / (length * std::sqrt(2.0f)); // -1..1
    return light > 0 ? Palette::lighter(base, 0.45f * light)
                     : Palette::darker(base, -0.35f * light);
}

} // namespace

Painting GemPainter::cristal(C_Enums::CristalColor color) {
    const Color base = Palette::cristal(color);
    return Painting{kSize, kSize, [=](Canvas& c) {
                        const std::vector<Vec2> edge = shapeOf(color, kRadius);
                        c.fillPolygon(edge, Palette::darker(base, 0.55f));
                        const std::vector<Vec2> body = shapeOf(color, kRadius - 3);
                        const Vec2 middle{kCentre, kCentre};
                        for (size_t i = 0; i < body.size(); ++i) {
                            const Vec2 a = body[i];
                            // The remainder joins the last corner to the first, closing the ring
                            // of facets.
                            const Vec2 b = body[(i + 1) % body.size()];
                            c.fillTriangle(a, b, middle, facetShade(base, a, b));
                        }
                        // Covers the point where all the facets meet.
                        const std::vector<Vec2> table = shapeOf(color, kRadius * 0.42f);
                        c.fillPolygon(table, Palette::lighter(base, 0.15f));
                        c.fillCircle(kCentre - 5, kCentre - 6, 2.2f,
                                     Palette::withAlpha(Palette::kWhite, 0.9f));
                    }};
}

} // namespace content
