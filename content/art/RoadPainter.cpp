/*
 * Paints the road picture and the roadside pieces seen from above, in three looks: country, desert
 * and city. The road is laid out in world units across its width and converted to pixels, so its
 * lanes stay in step with the car's side position; it is painted as grain, median, kerbs, lines
 * and patch, in that order. Scenery picks a painter by look and a shape by piece. Looks and pieces
 * of any integer value are wrapped into range, and the pixel grain comes from a hash, so the same
 * arguments give the same picture.
 */
#include "content/art/RoadPainter.h"

#include "content/art/Art.h"
#include "content/art/Palette.h"
#include "game/race/C_GameCar.h"

#include <algorithm>

#include <array>
#include <cstdint>

namespace content {
namespace {

using engine::Color;

// The number of rows in kRoadLooks; the switch in scenery() must be kept in step with it.
constexpr int kLooks = 3;
constexpr int kPieces = 4;

// Unlike a bare %, the result is never negative for a positive count: -1 with count 3 gives -1,
// then 2, and 2 again after the second %.
int wrap(int value, int count) {
    return ((value % count) + count) % count;
}

// A fixed pseudo-random value 0..1 per pixel: the same picture every time, and no draw
// from the game's random stream.
float grain(int x, int y, uint32_t seed) {
    // Unsigned arithmetic overflows by wrapping, which the hash relies on; in signed integers it
    // would be undefined.
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // Only the low 16 bits count, so both 0 and 1 can occur.
    return static_cast<float>(h & 0xFFFFu) / 65535.0f;
}

// What sets one road apart from another; the geometry is the same for all looks.
struct RoadLook {
    Color asphalt;
    Color edgeLine;
    Color laneLine; // the line on the median's side of each lane
    Color median;
    bool kerbs;
};

// In the order country, desert, city, the same as the cases of scenery(), so that a look's road
// and roadside match. Only the city has kerbs.
constexpr std::array<RoadLook, kLooks> kRoadLooks{{
    {{0.36f, 0.37f, 0.4f, 1},
     {0.95f, 0.95f, 0.95f, 1},
     {0.95f, 0.95f, 0.95f, 1},
     {0.22f, 0.5f, 0.24f, 1},
     false},
    {{0.62f, 0.5f, 0.36f, 1},
     {0.96f, 0.9f, 0.75f, 1},
     {1.0f, 0.82f, 0.15f, 1},
     {0.82f, 0.7f, 0.48f, 1},
     false},
    {{0.2f, 0.22f, 0.28f, 1},
     {0.9f, 0.9f, 0.9f, 1},
     {0.95f, 0.95f, 0.95f, 1},
     {0.5f, 0.51f, 0.54f, 1},
     true},
}};

// Across the road, in world units from its centre line (the picture spans the road mesh's
// width): each lane is centred on the car's side position, with a line on either side of
// it; between the two lanes lies a median.
constexpr float kLaneCentre = C_GameCar::m_posSideWidth;
// World units, measured from the lane's centre to the inner edge of either of its lines.
constexpr float kLaneHalfWidth = 0.14f;
constexpr float kLineWidth = 0.02f;

// The picture's x of a point across the road.
float pixelX(float _worldX) {
    // Zero falls on the middle of the picture, and half of kRoadWorldWidth to either side on its
    // edges.
    return (_worldX / Art::kRoadWorldWidth + 0.5f) * static_cast<float>(RoadPainter::kRoadWidth);
}

// A line along the road whose inner edge (towards the lane) lies at _laneEdge.
void laneLine(Canvas& c, float _laneEdge, float _outwards, Color _colour) {
    const float a = pixelX(_laneEdge);
    // The direction is 1 or -1, so the line can grow to the left as well; the min and max below
    // put the two edges in order.
    const float b = pixelX(_laneEdge + _outwards * kLineWidth);
    c.fillRect(std::min(a, b), 0, std::max(a, b), static_cast<float>(c.height()), _colour);
}

// Overwrites the whole canvas with opaque pixels, so it has to run before anything else is
// painted. The same shift of at most 0.06 goes to all three channels, which changes brightness and
// leaves the tint nearly alone: 0.36 varies from 0.30 to 0.42.
void speckle(Canvas& c, Color base, uint32_t seed) {
    for (int y = 0; y < c.height(); ++y) {
        for (int x = 0; x < c.width(); ++x) {
            const float g = grain(x, y, seed);
            const float shade = (g - 0.5f) * 0.12f;
            c.setPixel(x, y, {base.r + shade, base.g + shade, base.b + shade, 1});
        }
    }
}

// Red and white blocks along both sides of the median.
void kerbs(Canvas& c, float _medianEdge) {
    constexpr float kBlock = 32;
    // Subtracting the pixel of zero removes the half picture offset and leaves a pure width.
    const float width = pixelX(kLineWidth) - pixelX(0);
    // Blocks start half a block above the top, so the repeat joins inside a block.
    int index = 0;
    // Two blocks make a period of 64 pixels. With a height that is a multiple of it, say 256, the
    // last block starts at 240 and is red like the first, so the two halves meet as one block.
    for (float y = -kBlock / 2; y < static_cast<float>(c.height()); y += kBlock, ++index) {
        const bool red = index % 2 == 0;
        const Color colour = red ? Palette::kButtonRed : Palette::kWhite;
        for (float side : {-1.0f, 1.0f}) {
            const float x = pixelX(side * _medianEdge);
            // Two line widths across, centred on the median's edge. The lane line is painted
            // afterwards over the half nearer the lane, so the half on the median stays visible.
            c.fillRect(x - width, y, x + width, y + kBlock, colour);
        }
    }
}

// Sizes follow the canvas, which scenery() takes from kPieceSizes. Shadows fall to the lower right
// and highlights sit to the upper left, as if lit from there.
void countryPiece(Canvas& c, int piece) {
    const float w = static_cast<float>(c.width());
    const float h = static_cast<float>(c.height());
    const Color leaf{0.2f, 0.58f, 0.2f, 1};
    switch (piece) {
    case 0: // round tree
        c.fillCircle(w / 2 + 6, h / 2 + 6, w * 0.42f, Palette::kShadow);
        c.fillCircle(w / 2, h / 2, w * 0.42f, Palette::darker(leaf, 0.3f));
        c.fillCircle(w / 2 - 4, h / 2 - 4, w * 0.34f, leaf);
        c.fillCircle(w / 2 - 12, h / 2 - 12, w * 0.14f, Palette::lighter(leaf, 0.25f));
        break;
    case 1: // pine
        // Three stacked tiers, the widest and darkest first: radii of 0.46, 0.34 and 0.22 of the
        // width, darkened by 0.45, 0.3 and 0.15. In reverse order the big one would hide the
        // others.
        for (int i = 0; i < 3; ++i) {
            const float r = w * (0.46f - 0.12f * static_cast<float>(i));
            std::array<engine::Vec2, 16> star{};
            for (size_t k = 0; k < star.size(); ++k) {
                const float a = static_cast<float>(k) * 3.14159265f / 8;
                // Sixteen corners alternate between the full radius and 0.7 of it, giving eight
                // points.
                const float rr = k % 2 == 0 ? r : r * 0.7f;
                star[k] = {w / 2 + rr * std::cos(a), h / 2 + rr * std::sin(a)};
            }
            c.fillPolygon(star, Palette::darker(leaf, 0.45f - 0.15f * static_cast<float>(i)));
        }
        break;
    case 2: // bush with flowers
        for (int i = 0; i < 5; ++i) {
            // A fifth of a turn per leaf clump; the radius exceeds the distance from the centre,
            // so the clumps cover the middle too.
            const float a = static_cast<float>(i) * 1.2566f;
            c.fillCircle(w / 2 + std::cos(a) * w * 0.18f, h / 2 + std::sin(a) * h * 0.18f, w * 0.2f,
                         Palette::lighter(leaf, 0.1f * static_cast<float>(i % 2)));
        }
        for (int i = 0; i < 4; ++i) {
            // Quarter turns, shifted by 0.4 radians so that the flowers do not line up with the
            // first clump.
            const float a = static_cast<float>(i) * 1.57f + 0.4f;
            c.fillCircle(w / 2 + std::cos(a) * w * 0.2f, h / 2 + std::sin(a) * h * 0.2f, 3,
                         Palette::kGold);
        }
        break;
    default: // farm house roof
        // Six pixels further right and down than the roof, so only a strip of it shows along those
        // two sides.
        c.fillRect(10, 10, w - 2, h - 2, Palette::kShadow);
        c.fillRect(4, 4, w - 8, h - 8, {0.72f, 0.26f, 0.18f, 1});
        c.fillRect(4, h / 2 - 2, w - 8, h / 2 + 2, {0.5f, 0.16f, 0.12f, 1});
        c.fillRect(w - 30, 12, w - 18, 24, {0.45f, 0.42f, 0.4f, 1}); // chimney
        break;
    }
}

void desertPiece(Canvas& c, int piece) {
    const float w = static_cast<float>(c.width());
    const float h = static_cast<float>(c.height());
    const Color cactus{0.3f, 0.6f, 0.3f, 1};
    const Color rock{0.58f, 0.52f, 0.46f, 1};
    switch (piece) {
    case 0: // cactus with arms
        c.fillRoundRect(w / 2 - 8, 8, w / 2 + 8, h - 4, 8, Palette::darker(cactus, 0.2f));
        // Each arm is a level bar from the trunk plus an upright at its end. They share the bottom
        // edge, so the elbow is filled. The right arm sits 14 pixels lower than the left.
        c.fillRoundRect(w / 2 - 30, h / 2 - 4, w / 2, h / 2 + 8, 6, cactus);
        c.fillRoundRect(w / 2 - 30, h / 2 - 26, w / 2 - 18, h / 2 + 8, 6, cactus);
        c.fillRoundRect(w / 2, h / 2 + 10, w / 2 + 28, h / 2 + 22, 6, cactus);
        c.fillRoundRect(w / 2 + 16, h / 2 - 8, w / 2 + 28, h / 2 + 22, 6, cactus);
        c.line(w / 2, 12, w / 2, h - 8, 2, Palette::lighter(cactus, 0.3f));
        break;
    case 1: // boulders
        c.fillEllipse(w / 2 + 5, h / 2 + 6, w * 0.4f, h * 0.32f, Palette::kShadow);
        c.fillEllipse(w / 2, h / 2, w * 0.4f, h * 0.32f, Palette::darker(rock, 0.2f));
        c.fillEllipse(w / 2 - 6, h / 2 - 5, w * 0.3f, h * 0.22f, rock);
        // The small boulder comes last and lies in front of the big one.
        c.fillEllipse(w * 0.78f, h * 0.78f, w * 0.16f, h * 0.12f, Palette::darker(rock, 0.1f));
        break;
    case 2: // dry shrub
        for (int i = 0; i < 9; ++i) {
            // Nine twigs, 40 degrees apart; the dot painted after them hides where they meet.
            const float a = static_cast<float>(i) * 0.698f;
            c.line(w / 2, h / 2, w / 2 + std::cos(a) * w * 0.42f, h / 2 + std::sin(a) * h * 0.42f,
                   3, {0.55f, 0.42f, 0.22f, 1});
        }
        c.fillCircle(w / 2, h / 2, 6, {0.45f, 0.34f, 0.18f, 1});
        break;
    default: // a small sand dune
        c.fillEllipse(w / 2, h / 2, w * 0.46f, h * 0.3f, {0.86f, 0.74f, 0.52f, 1});
        c.fillEllipse(w / 2 - 8, h / 2 - 6, w * 0.3f, h * 0.16f, {0.94f, 0.84f, 0.62f, 1});
        break;
    }
}

void cityPiece(Canvas& c, int piece) {
    const float w = static_cast<float>(c.width());
    const float h = static_cast<float>(c.height());
    switch (piece) {
    case 0: // office block roof
        // The shadow runs to the canvas edge while the roof stops eight pixels short, leaving a
        // strip at the right and the bottom.
        c.fillRect(10, 10, w, h, Palette::kShadow);
        c.fillRect(2, 2, w - 8, h - 8, {0.55f, 0.58f, 0.64f, 1});
        c.fillRect(8, 8, w - 14, h - 14, {0.44f, 0.47f, 0.54f, 1});
        c.fillRect(16, 16, 40, 36, {0.7f, 0.72f, 0.75f, 1}); // air conditioning
        // The fan, at the exact middle of the box that spans 16 to 40 and 16 to 36.
        c.fillCircle(28, 26, 7, {0.35f, 0.36f, 0.4f, 1});
        c.fillRect(w - 44, h - 46, w - 22, h - 24, {0.3f, 0.32f, 0.36f, 1});
        break;
    case 1: // lamp post with its glow
        // The glow is two translucent discs, the wide faint one below the narrow stronger one, so
        // it grows brighter towards the lamp.
        c.fillCircle(w / 2, h / 2, w * 0.46f, {1.0f, 0.92f, 0.5f, 0.22f});
        c.fillCircle(w / 2, h / 2, w * 0.26f, {1.0f, 0.94f, 0.6f, 0.4f});
        c.fillCircle(w / 2, h / 2, 7, {0.95f, 0.95f, 0.85f, 1});
        c.strokeCircle(w / 2, h / 2, 7, 2, {0.2f, 0.2f, 0.22f, 1});
        break;
    case 2: // tree in a planter
        c.fillRect(4, 4, w - 4, h - 4, {0.62f, 0.6f, 0.58f, 1});
        c.fillRect(8, 8, w - 8, h - 8, {0.36f, 0.26f, 0.18f, 1});
        c.fillCircle(w / 2, h / 2, w * 0.36f, {0.22f, 0.52f, 0.24f, 1});
        c.fillCircle(w / 2 - 5, h / 2 - 5, w * 0.2f, {0.32f, 0.64f, 0.3f, 1});
        break;
    default: // flat roof with a rooftop pool
        c.fillRect(10, 10, w, h, Palette::kShadow);
        c.fillRect(2, 2, w - 8, h - 8, {0.78f, 0.62f, 0.5f, 1});
        c.fillRoundRect(16, 16, w - 24, h / 2, 6, {0.3f, 0.72f, 0.9f, 1});
        break;
    }
}

// Width and height by piece number, shared by all looks: a shape painted as piece 3 gets 112 by 96
// whether it is a house, a dune or a roof.
constexpr std::array<std::array<int, 2>, kPieces> kPieceSizes{
    {{96, 96}, {80, 80}, {72, 72}, {112, 96}}};

} // namespace

Painting RoadPainter::road(int look) {
    const int index = wrap(look, kLooks);
    // A reference into the table, but the closure's [=] captures a copy of the row itself.
    const RoadLook& style = kRoadLooks[static_cast<size_t>(index)];
    return Painting{kRoadWidth, kRoadHeight, [=](Canvas& c) {
                        // A seed per look, so the grain pattern differs between them.
                        const auto seed = static_cast<uint32_t>(index) + 1;
                        speckle(c, style.asphalt, seed);
                        const float h = static_cast<float>(kRoadHeight);
                        const float inner = kLaneCentre - kLaneHalfWidth;
                        const float outer = kLaneCentre + kLaneHalfWidth;
                        // The lane line takes up exactly the strip between this edge and the lane,
                        // so the median ends where the line begins.
                        const float medianEdge = inner - kLineWidth;
                        c.fillRect(pixelX(-medianEdge), 0, pixelX(medianEdge), h, style.median);
                        if (style.kerbs) {
                            kerbs(c, medianEdge);
                        }
                        for (float side : {-1.0f, 1.0f}) {
                            // For the right lane the line grows left from its inner edge, for the
                            // left lane it grows right: both towards the median. The edge lines
                            // below grow away from it.
                            laneLine(c, side * inner, -side, style.laneLine);
                            laneLine(c, side * outer, side, style.edgeLine);
                        }
                        // A patch of repaired asphalt in the left lane that makes the
                        // scrolling easy to see.
                        const float patch = pixelX(-kLaneCentre);
                        c.fillRoundRect(patch - 10, 96, patch + 10, 120, 4,
                                        Palette::darker(style.asphalt, 0.12f));
                    }};
}

Painting RoadPainter::scenery(int look, int piece) {
    const int p = wrap(piece, kPieces);
    const auto& size = kPieceSizes[static_cast<size_t>(p)];
    return Painting{size[0], size[1], [=](Canvas& c) {
                        // The look is wrapped when the picture is drawn, the piece already above,
                        // since the canvas size depends on it.
                        switch (wrap(look, kLooks)) {
                        case 0:
                            countryPiece(c, p);
                            break;
                        case 1:
                            desertPiece(c, p);
                            break;
                        default:
                            cityPiece(c, p);
                            break;
                        }
                    }};
}

} // namespace content
