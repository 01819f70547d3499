/*
 * Paints round buttons, skill pictures and small tick or cross marks. A button is built from the
 * bottom up: shadow, dark rim, coloured disc, gloss, then the white icon, and last a slash for
 * sound or music that is off. The icon drawing can also be used alone on another canvas, so it
 * takes a centre and a size, and its helpers place most parts as fractions of that size; a few
 * strokes and offsets are fixed in pixels and do not scale. The functions returning a Painting
 * only capture their arguments, and drawing happens when the Painting is drawn.
 */
#include "content/art/IconPainter.h"

#include "content/art/Palette.h"

#include <array>
#include <cmath>
#include <string_view>

namespace content {
namespace {

using engine::Color;
using Icon = Art::ButtonIcon;

constexpr float kPi = 3.14159265f;
constexpr Color kInk = Palette::kWhite;

// Gives the disc colour of a button that is on; the off state never asks for it, since button()
// then takes grey.
Color buttonColor(Icon icon) {
    switch (icon) {
    case Icon::play:
    case Icon::next:
    case Icon::plus:
    case Icon::buyCristal:
    case Icon::training:
        return Palette::kButtonGreen;
    case Icon::buy:
    case Icon::jump:
    case Icon::restart:
        return Palette::kButtonOrange;
    case Icon::quit:
        return Palette::kButtonRed;
    case Icon::music:
    case Icon::sound:
        return Palette::kButtonBlue;
    case Icon::rate:
        return Palette::kGold;
    // Left, right, back, site and menu end here, and so would a newly added icon.
    default:
        return Palette::kButtonBlue;
    }
}

// The direction is 1 for a head pointing right and -1 for left. The tip is the fixed point: the
// base lies 0.5 s behind it and is 0.9 s high, so callers place heads by their tips.
void arrowHead(Canvas& c, float tipX, float cy, float s, float direction) {
    c.fillTriangle({tipX, cy}, {tipX - direction * s * 0.5f, cy - s * 0.45f},
                   {tipX - direction * s * 0.5f, cy + s * 0.45f}, kInk);
}

void starShape(Canvas& c, float cx, float cy, float outer, Color color) {
    std::array<engine::Vec2, 10> points{};
    for (size_t i = 0; i < points.size(); ++i) {
        // Ten corners, 36 degrees apart, starting straight up because y grows downwards. Even
        // corners lie on the outer radius and odd ones at 0.45 of it, which makes five points.
        const float a = -kPi / 2 + static_cast<float>(i) * kPi / 5;
        const float r = i % 2 == 0 ? outer : outer * 0.45f;
        points[i] = {cx + r * std::cos(a), cy + r * std::sin(a)};
    }
    c.fillPolygon(points, color);
}

void globe(Canvas& c, float cx, float cy, float s) {
    const float r = s * 0.42f;
    c.strokeCircle(cx, cy, r, 3, kInk);
    c.line(cx - r, cy, cx + r, cy, 2.5f, kInk);
    c.line(cx, cy - r, cx, cy + r, 2.5f, kInk);
    c.fillShape(cx - r, cy - r, cx + r, cy + r, kInk, [=](float px, float py) {
        // The two meridians: an ellipse outline half as wide as the globe.
        const float ex = (px - cx) / (r * 0.5f);
        const float ey = (py - cy) / r;
        // The distance is measured in units of the ellipse and scaled back by its half width, r /
        // 2. At the equator the line is thus 1.2 pixels to either side; at the poles, where a unit
        // is r long, it is twice as thick.
        return std::abs(std::sqrt(ex * ex + ey * ey) - 1.0f) * r * 0.5f - 1.2f;
    });
}

// White pixel-font text with a dark outline.
void label(Canvas& c, std::string_view text, float cx, float cy, float cell) {
    // Dark copies shifted by two pixels in all eight directions, and one in the middle, form the
    // outline. The white text must follow them, or they would cover it. The shift does not grow
    // with the cell size.
    for (float dx : {-2.0f, 0.0f, 2.0f}) {
        for (float dy : {-2.0f, 0.0f, 2.0f}) {
            c.text(text, cx + dx, cy + dy, cell, Palette::kOutline);
        }
    }
    c.text(text, cx, cy, cell, kInk);
}

// Two joined notes. The right head sits 0.15 h higher than the left, and the beam rises by the
// same 0.15 h, so both stems are 1.05 h long. The stems stand just inside the right edge of their
// heads, which keeps them attached.
void note(Canvas& c, float cx, float cy, float s) {
    const float h = s / 2;
    c.fillEllipse(cx - h * 0.45f, cy + h * 0.5f, h * 0.3f, h * 0.22f, kInk);
    c.fillEllipse(cx + h * 0.45f, cy + h * 0.35f, h * 0.3f, h * 0.22f, kInk);
    c.line(cx - h * 0.2f, cy + h * 0.5f, cx - h * 0.2f, cy - h * 0.55f, s * 0.08f, kInk);
    c.line(cx + h * 0.7f, cy + h * 0.35f, cx + h * 0.7f, cy - h * 0.7f, s * 0.08f, kInk);
    c.line(cx - h * 0.2f, cy - h * 0.55f, cx + h * 0.7f, cy - h * 0.7f, s * 0.14f, kInk);
}

void speaker(Canvas& c, float cx, float cy, float s) {
    const float h = s / 2;
    // The box runs to -0.35 h and the cone starts at -0.4 h; the small overlap avoids a seam.
    c.fillRect(cx - h * 0.75f, cy - h * 0.25f, cx - h * 0.35f, cy + h * 0.25f, kInk);
    const engine::Vec2 cone[] = {{cx - h * 0.4f, cy - h * 0.25f},
                                 {cx + h * 0.1f, cy - h * 0.7f},
                                 {cx + h * 0.1f, cy + h * 0.7f},
                                 {cx - h * 0.4f, cy + h * 0.25f}};
    c.fillPolygon(cone, kInk);
    // Two sound waves, rings around the icon's centre at 0.35 h and 0.65 h. Anything left of 0.15
    // h is pushed out of the shape, so the arcs begin just beyond the cone's wide end at 0.1 h.
    for (float r : {0.35f, 0.65f}) {
        c.fillShape(cx, cy - h, cx + h, cy + h, kInk, [=](float px, float py) {
            const float dx = px - cx;
            const float ring = std::abs(std::hypot(dx, py - cy) - h * r) - s * 0.035f;
            return dx < h * 0.15f ? std::max(ring, 1.0f) : ring;
        });
    }
}

// The slash of a sound switched off, dark-edged so it shows on the grey disc.
void slash(Canvas& c, float cx, float cy, float s) {
    const float h = s / 2;
    c.line(cx - h * 0.8f, cy - h * 0.8f, cx + h * 0.8f, cy + h * 0.8f, s * 0.2f, Palette::kOutline);
    c.line(cx - h * 0.8f, cy - h * 0.8f, cx + h * 0.8f, cy + h * 0.8f, s * 0.1f, kInk);
}

void restartArrow(Canvas& c, float cx, float cy, float s) {
    const float r = s * 0.34f;
    // The box is three pixels larger than the radius because the ring's band reaches 2.5 pixels
    // beyond it; a tighter box would cut the stroke.
    c.fillShape(cx - r - 3, cy - r - 3, cx + r + 3, cy + r + 3, kInk, [=](float px, float py) {
        const float dx = px - cx;
        const float dy = py - cy;
        const float ring = std::abs(std::sqrt(dx * dx + dy * dy) - r) - 2.5f;
        // Leave the upper right quarter open for the arrow head.
        return (dx > 0 && dy < 0) ? std::max(ring, 1.0f) : ring;
    });
    // The head sits on the ring's upper end and points right into the open quarter, so the arrow
    // reads as clockwise. Its size is in pixels and does not follow s.
    c.fillTriangle({cx, cy - r - 8}, {cx, cy - r + 8}, {cx + 10, cy - r}, kInk);
}

} // namespace

void IconPainter::icon(Canvas& c, Icon icon, float cx, float cy, float s) {
    const float h = s / 2;
    // There is no default case: an icon without a case of its own would leave the canvas as it is.
    switch (icon) {
    case Icon::play:
        c.fillTriangle({cx - h * 0.55f, cy - h * 0.7f}, {cx - h * 0.55f, cy + h * 0.7f},
                       {cx + h * 0.75f, cy}, kInk);
        break;
    case Icon::buy:
    case Icon::buyCristal:
        // In the 5 column font with one spacing cell, three letters take 17 cells, so a cell of s
        // / 20 makes the label 0.85 s wide. The two characters of the next label take 11 cells and
        // can use the larger s / 14.
        label(c, "BUY", cx, cy, s / 20);
        break;
    case Icon::training:
        label(c, "+1", cx, cy, s / 14);
        break;
    case Icon::music:
        note(c, cx, cy, s);
        break;
    case Icon::sound:
        speaker(c, cx, cy, s);
        break;
    case Icon::jump:
        // A head of size 0.6 s is 0.6 h deep, so the first one's base, at 0.1 h + 0.6 h, meets the
        // second one's tip at 0.7 h. The icon for next spaces its heads the same way.
        arrowHead(c, cx + h * 0.1f, cy, s * 0.6f, -1);
        arrowHead(c, cx + h * 0.7f, cy, s * 0.6f, -1);
        c.fillRect(cx - h * 0.75f, cy - h * 0.5f, cx - h * 0.55f, cy + h * 0.5f, kInk);
        break;
    case Icon::next:
        arrowHead(c, cx + h * 0.05f, cy, s * 0.6f, 1);
        arrowHead(c, cx + h * 0.65f, cy, s * 0.6f, 1);
        break;
    case Icon::left:
        arrowHead(c, cx - h * 0.6f, cy, s * 0.9f, -1);
        break;
    case Icon::right:
        arrowHead(c, cx + h * 0.6f, cy, s * 0.9f, 1);
        break;
    case Icon::quit:
        c.line(cx - h * 0.5f, cy - h * 0.5f, cx + h * 0.5f, cy + h * 0.5f, s * 0.14f, kInk);
        c.line(cx - h * 0.5f, cy + h * 0.5f, cx + h * 0.5f, cy - h * 0.5f, s * 0.14f, kInk);
        break;
    case Icon::back:
        // The shaft starts at -0.3 h, inside the head, whose base is at -0.1 h, so the two join
        // without a gap.
        c.line(cx - h * 0.3f, cy, cx + h * 0.6f, cy, s * 0.14f, kInk);
        arrowHead(c, cx - h * 0.7f, cy, s * 0.6f, -1);
        break;
    case Icon::rate:
        // One pixel lower than the centre, as a star reaches its full radius upwards but only
        // about 0.81 of it downwards.
        starShape(c, cx, cy + 1, h * 0.8f, kInk);
        break;
    case Icon::site:
        globe(c, cx, cy, s);
        break;
    case Icon::plus:
        c.fillRoundRect(cx - h * 0.7f, cy - h * 0.16f, cx + h * 0.7f, cy + h * 0.16f, 2, kInk);
        c.fillRoundRect(cx - h * 0.16f, cy - h * 0.7f, cx + h * 0.16f, cy + h * 0.7f, 2, kInk);
        break;
    case Icon::menu:
        // The bars are six pixels high at any size. On a button h is 17.6, so they lie 7.9 pixels
        // apart with gaps of about two; below an h of roughly 13 they would run together.
        for (float dy : {-0.45f, 0.0f, 0.45f}) {
            c.fillRoundRect(cx - h * 0.6f, cy + dy * h - 3, cx + h * 0.6f, cy + dy * h + 3, 3,
                            kInk);
        }
        break;
    case Icon::restart:
        restartArrow(c, cx, cy, s);
        break;
    }
}

Painting IconPainter::button(Icon icon, bool on) {
    constexpr float kCentre = kSize / 2.0f;
    return Painting{kSize, kSize, [=](Canvas& c) {
                        const Color base = on ? buttonColor(icon) : Palette::kButtonGrey;
                        c.fillCircle(kCentre + 1.5f, kCentre + 2.5f, kCentre - 2, Palette::kShadow);
                        c.fillCircle(kCentre, kCentre, kCentre - 2, Palette::darker(base, 0.35f));
                        // Raised by one pixel, so the dark rim shows two pixels at the top and
                        // four at the bottom, which makes the disc look thick.
                        c.fillCircle(kCentre, kCentre - 1, kCentre - 5, base);
                        c.fillEllipse(kCentre, kCentre - 13, kCentre - 13, 9,
                                      Palette::withAlpha(Palette::kWhite, 0.3f));
                        // Qualified because the parameter named icon hides the method here. It
                        // comes after the gloss so that the white stays even.
                        IconPainter::icon(c, icon, kCentre, kCentre, kSize * 0.55f);
                        // Only these two are switches with an audible off state; other icons that
                        // are off just turn grey. The slash shares the icon's centre and size.
                        if (!on && (icon == Icon::music || icon == Icon::sound)) {
                            slash(c, kCentre, kCentre, kSize * 0.55f);
                        }
                    }};
}

Painting IconPainter::skill(C_Enums::CarSkill skill) {
    constexpr float kCentre = kSize / 2.0f;
    // The reach of the icons from the centre, 19.2 pixels, well within the inner disc's radius of
    // 28.
    constexpr float h = kSize * 0.3f;
    return Painting{
        kSize, kSize, [=](Canvas& c) {
            c.fillCircle(kCentre, kCentre, kCentre - 1, Palette::kOutline);
            c.fillCircle(kCentre, kCentre, kCentre - 4, Palette::kGlass);
            switch (skill) {
            case C_Enums::CarSkill::normal: // a speedometer at full speed
                c.fillShape(0, 0, kSize, kSize, kInk, [=](float px, float py) {
                    const float ring =
                        std::abs(std::hypot(px - kCentre, py - kCentre - 4) - h) - 2.5f;
                    // The dial is centred four pixels below the middle, and the ring is cut off
                    // just under that centre, leaving the upper arc for the needle.
                    return py > kCentre + 6 ? std::max(ring, 1.0f) : ring;
                });
                c.line(kCentre, kCentre + 4, kCentre + h * 0.6f, kCentre - h * 0.45f, 4, kInk);
                c.fillCircle(kCentre, kCentre + 4, 4, kInk);
                break;
            case C_Enums::CarSkill::up:
                c.line(kCentre, kCentre + h, kCentre, kCentre - h * 0.3f, 6, kInk);
                c.fillTriangle({kCentre, kCentre - h}, {kCentre - h * 0.8f, kCentre},
                               {kCentre + h * 0.8f, kCentre}, kInk);
                break;
            case C_Enums::CarSkill::down:
                c.line(kCentre, kCentre - h, kCentre, kCentre + h * 0.1f, 6, kInk);
                // The head's tip stops at 0.6 h and the bar begins at 0.75 h, so a gap of about
                // three pixels separates them.
                c.fillTriangle({kCentre, kCentre + h * 0.6f},
                               {kCentre - h * 0.8f, kCentre - h * 0.1f},
                               {kCentre + h * 0.8f, kCentre - h * 0.1f}, kInk);
                c.fillRoundRect(kCentre - h, kCentre + h * 0.75f, kCentre + h, kCentre + h * 1.05f,
                                2, kInk);
                break;
            case C_Enums::CarSkill::rot:
                c.line(kCentre - h * 0.5f, kCentre, kCentre + h * 0.5f, kCentre, 5, kInk);
                // Heads of 1.3 h are 0.65 h deep: their bases lie at 0.4 h on either side,
                // overlapping the shaft that ends at 0.5 h.
                arrowHead(c, kCentre - h * 1.05f, kCentre, h * 1.3f, -1);
                arrowHead(c, kCentre + h * 1.05f, kCentre, h * 1.3f, 1);
                break;
            }
        }};
}

Painting IconPainter::mark(bool enough) {
    return Painting{24, 24, [=](Canvas& c) {
                        c.fillCircle(12, 12, 11.5f, Palette::kWhite);
                        if (enough) {
                            // Both strokes share the point (10.5, 17), the tick's lower corner.
                            c.line(6, 12.5f, 10.5f, 17, 3.5f, Palette::kOutline);
                            c.line(10.5f, 17, 18, 7.5f, 3.5f, Palette::kOutline);
                        } else {
                            c.line(7, 7, 17, 17, 3.5f, Palette::kOutline);
                            c.line(7, 17, 17, 7, 3.5f, Palette::kOutline);
                        }
                    }};
}

} // namespace content
