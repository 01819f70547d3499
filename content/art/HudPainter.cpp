/*
 * Paints the small square pictures of the race display from a few flat shapes. The public
 * functions do not draw by themselves: they return a Painting whose closure keeps copies of the
 * arguments, and the shapes are laid down when that Painting is drawn. Later shapes cover earlier
 * ones, so a backing has to come before what lies on it. Coordinates are pixels of a 64 by 64
 * canvas, with y growing downwards.
 */
#include "content/art/HudPainter.h"

#include "content/art/Palette.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace content {
namespace {

using engine::Color;
using engine::Vec2;

constexpr float kMid = HudPainter::kSize / 2.0f;
constexpr Color kSkin{1.0f, 0.86f, 0.7f, 1};

// The size s is the heart's full width: lobes of radius 0.26 s, centred 0.24 s to either side,
// reach 0.5 s out. They overlap by 0.04 s in the middle, so no gap opens between them, and the
// triangle closes the shape down to cy + 0.46 s.
void heartShape(Canvas& c, float cx, float cy, float s, Color color) {
    c.fillCircle(cx - s * 0.24f, cy - s * 0.12f, s * 0.26f, color);
    c.fillCircle(cx + s * 0.24f, cy - s * 0.12f, s * 0.26f, color);
    c.fillTriangle({cx - s * 0.49f, cy - s * 0.02f}, {cx + s * 0.49f, cy - s * 0.02f},
                   {cx, cy + s * 0.46f}, color);
}

// A pointing finger from below, its tip at (cx, tipY).
void finger(Canvas& c, float cx, float tipY) {
    const Color edge = Palette::darker(kSkin, 0.45f);
    // The fist goes on after the finger: its dark edge crosses the finger at tipY + 22, and its
    // skin hides the finger's lower end. The hand reaches down to tipY + 44, so a tip at 15 ends
    // at 59 and still fits the picture.
    c.fillRoundRect(cx - 8, tipY - 1, cx + 8, tipY + 34, 8, edge);
    c.fillRoundRect(cx - 6, tipY + 1, cx + 6, tipY + 33, 6, kSkin);
    c.fillRoundRect(cx - 12, tipY + 22, cx + 14, tipY + 44, 8, edge);
    c.fillRoundRect(cx - 10, tipY + 24, cx + 12, tipY + 42, 6, kSkin);
    c.fillRoundRect(cx - 3, tipY + 3, cx + 3, tipY + 8, 2, Palette::lighter(kSkin, 0.6f));
}

} // namespace

Painting HudPainter::heart(bool on) {
    return Painting{kSize, kSize, [=](Canvas& c) {
                        const Color base = on ? Palette::kButtonRed : Palette::kButtonGrey;
                        heartShape(c, kMid, kMid + 2, 60, Palette::kOutline);
                        // Ten pixels narrower than the dark heart beneath, which leaves a rim of
                        // five pixels at either side.
                        heartShape(c, kMid, kMid + 1, 50, base);
                        c.fillCircle(kMid - 13, kMid - 9, 5,
                                     Palette::withAlpha(Palette::kWhite, 0.7f));
                    }};
}

Painting HudPainter::timer(Color color) {
    return Painting{
        kSize, kSize, [=](Canvas& c) {
            c.fillCircle(kMid, kMid, 30, Palette::kOutline);
            c.strokeCircle(kMid, kMid, 25, 5, color);
            const std::array<Vec2, 4> gem{
                {{kMid, kMid - 16}, {kMid + 13, kMid}, {kMid, kMid + 16}, {kMid - 13, kMid}}};
            c.fillPolygon(gem, Palette::lighter(color, 0.2f));
            // The upper right quarter of the gem is lighter still, as a lit facet.
            c.fillTriangle({kMid, kMid - 16}, {kMid + 13, kMid}, {kMid, kMid},
                           Palette::lighter(color, 0.6f));
            // The clock's knob. The dark disc begins at y 2, so the knob stands out above it by
            // one pixel.
            c.fillRect(kMid - 3, 1, kMid + 3, 8, color);
        }};
}

Painting HudPainter::cristals() {
    return Painting{
        kSize, kSize, [=](Canvas& c) {
            using Cristal = C_Enums::CristalColor;
            // The order is the stacking: yellow comes last and overlaps the lower two, whose
            // outlines begin at y 21 while its own reaches down to 41.
            const std::array<std::pair<Vec2, Cristal>, 3> heap{
                {{{20, 40}, Cristal::red}, {{44, 40}, Cristal::blue}, {{32, 22}, Cristal::yellow}}};
            for (const auto& [at, colour] : heap) {
                const Color base = Palette::cristal(colour);
                const std::array<Vec2, 4> outline{
                    {{at.x, at.y - 19}, {at.x + 14, at.y}, {at.x, at.y + 19}, {at.x - 14, at.y}}};
                c.fillPolygon(outline, Palette::kOutline);
                const std::array<Vec2, 4> body{
                    {{at.x, at.y - 15}, {at.x + 10, at.y}, {at.x, at.y + 15}, {at.x - 10, at.y}}};
                c.fillPolygon(body, base);
                c.fillTriangle({at.x, at.y - 15}, {at.x + 10, at.y}, {at.x, at.y},
                               Palette::lighter(base, 0.5f));
            }
        }};
}

Painting HudPainter::flag() {
    constexpr float kCell = 9;
    return Painting{kSize, kSize, [=](Canvas& c) {
                        c.fillRoundRect(8, 4, 15, 62, 3, Palette::kOutline);
                        // Dark cloth behind the squares. Five columns of 9 from x 15 end exactly
                        // at its right side, 60; three rows from y 8 end at 35, which leaves a
                        // dark strip above and below.
                        c.fillRect(13, 6, 60, 38, Palette::kOutline);
                        for (int row = 0; row < 3; ++row) {
                            for (int col = 0; col < 5; ++col) {
                                const float x = 15 + static_cast<float>(col) * kCell;
                                const float y = 8 + static_cast<float>(row) * kCell;
                                const Color colour =
                                    (row + col) % 2 == 0 ? Palette::kWhite : Palette::kOutline;
                                c.fillRect(x, y, x + kCell, y + kCell, colour);
                            }
                        }
                    }};
}

Painting HudPainter::marker() {
    return Painting{kSize, kSize, [=](Canvas& c) {
                        c.fillCircle(kMid, kMid, 30, Palette::kOutline);
                        c.fillCircle(kMid, kMid, 25, Palette::kWhite);
                        c.fillCircle(kMid, kMid, 18, Palette::kButtonRed);
                    }};
}

Painting HudPainter::tap() {
    return Painting{kSize, kSize, [=](Canvas& c) {
                        // Painted before the finger, which then covers the ring's lower part.
                        c.strokeCircle(kMid, 16, 13, 4, Palette::kWhite);
                        finger(c, kMid, 14);
                    }};
}

Painting HudPainter::hold() {
    return Painting{
        kSize, kSize, [=](Canvas& c) {
            // A pressed spot under the fingertip, and three quarters of a
            // clock ring around it: the finger stays down.
            c.fillCircle(kMid, 16, 9, Palette::withAlpha(Palette::kWhite, 0.85f));
            c.fillShape(kMid - 16, 0, kMid + 16, 32, Palette::kWhite, [=](float px, float py) {
                const float dx = px - kMid;
                const float dy = py - 16;
                // Negative within two pixels of radius 13.5: the band runs from 11.5 to 15.5 and
                // just fits the 32 pixel box.
                const float ring = std::abs(std::sqrt(dx * dx + dy * dy) - 13.5f) - 2.0f;
                // With y downwards this is the lower left quarter; a value of at least 1 keeps it
                // out of the shape.
                return dx < 0 && dy > 0 ? std::max(ring, 1.0f) : ring;
            });
            finger(c, kMid, 15);
        }};
}

} // namespace content
