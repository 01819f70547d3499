/*
 * Paints the top-down cars as layers on a Canvas, front at the top. CarPainter::player and
 * CarPainter::bot wrap the number, fix the picture size and return a Painting whose function does
 * the drawing. A player's number selects body shape, stripe style and colour together, while a
 * bot's index selects its kind and colour. The helpers work from the canvas size and depend on
 * order: shadow and wheels first, then body, glass and roof, and last the details that lie on top.
 */
#include "content/art/CarPainter.h"

#include "content/art/Palette.h"
#include "content/art/PixelFont.h"
#include "game/garage/CE_CarLabel.h"

#include <algorithm>
#include <array>
#include <string>

namespace content {
namespace {

using engine::Color;

constexpr int kModels = 15;

// The remainder of a negative value is negative in C++, so kModels is added before the second
// remainder: -1 gives 14 and 17 gives 2.
int wrap(int value) {
    return ((value % kModels) + kModels) % kModels;
}

// Body colours of the player cars, all clearly apart.
constexpr std::array<Color, kModels> kPlayerBodies{{
    {0.86f, 0.12f, 0.14f, 1},
    {0.1f, 0.45f, 0.9f, 1},
    {0.98f, 0.78f, 0.1f, 1},
    {0.16f, 0.7f, 0.3f, 1},
    {0.98f, 0.5f, 0.08f, 1},
    {0.6f, 0.2f, 0.85f, 1},
    {0.95f, 0.95f, 0.95f, 1},
    {0.12f, 0.75f, 0.78f, 1},
    {0.95f, 0.35f, 0.6f, 1},
    {0.25f, 0.25f, 0.3f, 1},
    {0.55f, 0.85f, 0.15f, 1},
    {0.15f, 0.2f, 0.55f, 1},
    {0.7f, 0.1f, 0.3f, 1},
    {0.8f, 0.65f, 0.4f, 1},
    {0.98f, 0.86f, 0.45f, 1},
}};

// Indexed by the wrapped bot index, whose remainder by 3 also picks the kind: entries 0, 3, 6 and
// so on colour saloons, 1, 4, 7 vans and 2, 5, 8 trucks. Reordering entries moves colours between
// kinds.
constexpr std::array<Color, kModels> kBotBodies{{
    {0.62f, 0.64f, 0.68f, 1},
    {0.42f, 0.3f, 0.22f, 1},
    {0.85f, 0.85f, 0.8f, 1},
    {0.3f, 0.42f, 0.55f, 1},
    {0.55f, 0.2f, 0.18f, 1},
    {0.34f, 0.46f, 0.3f, 1},
    {0.9f, 0.75f, 0.3f, 1},
    {0.2f, 0.22f, 0.26f, 1},
    {0.5f, 0.55f, 0.75f, 1},
    {0.75f, 0.45f, 0.3f, 1},
    {0.95f, 0.95f, 0.92f, 1},
    {0.35f, 0.6f, 0.62f, 1},
    {0.7f, 0.68f, 0.5f, 1},
    {0.4f, 0.36f, 0.5f, 1},
    {0.86f, 0.3f, 0.16f, 1},
}};

constexpr Color kTyre{0.08f, 0.08f, 0.1f, 1};
constexpr Color kHeadlight{1.0f, 0.96f, 0.7f, 1};
constexpr Color kTaillight{0.95f, 0.12f, 0.1f, 1};

// A colour that stands out on the body, for stripes and the roof number.
Color accentFor(Color body) {
    // Weights follow the eye's sensitivity, green counting most. The yellow player body comes to
    // about 0.77 and gets the outline colour; the red one comes to about 0.34 and gets white.
    const float brightness = body.r * 0.3f + body.g * 0.59f + body.b * 0.11f;
    return brightness > 0.6f ? Palette::kOutline : Palette::kWhite;
}

// front and rear are the top edges of the wheels. This runs before the body is drawn, which then
// covers their inner part: with an inset of 4 and a body starting at x 7, three pixels stick out
// on each side.
void wheels(Canvas& c, float front, float rear, float inset) {
    const float w = static_cast<float>(c.width());
    for (float y : {front, rear}) {
        c.fillRoundRect(inset, y, inset + 10, y + 20, 3, kTyre);
        c.fillRoundRect(w - inset - 10, y, w - inset, y + 20, 3, kTyre);
    }
}

// Player body shapes by tier: 0 compact hatch, 1 sports coupé, 2 wedge-shaped racer.
void playerBody(Canvas& c, int tier, Color body) {
    const float w = static_cast<float>(c.width());
    const float h = static_cast<float>(c.height());
    // The shadow ends two pixels below the body, so a strip of it stays visible behind the car
    // once the body covers the rest.
    c.fillRoundRect(9, 6, w - 7, h - 2, 14, Palette::kShadow);
    wheels(c, 18, h - 36, 4);
    const Color edge = Palette::darker(body, 0.35f);
    // The wedge narrows from x 7 at y 40 to x 20 at the nose, which leaves the front wheels mostly
    // uncovered.
    if (tier == 2) {
        const engine::Vec2 wedge[] = {{20, 4},        {w - 20, 4}, {w - 7, 40},
                                      {w - 6, h - 6}, {6, h - 6},  {7, 40}};
        c.fillPolygon(wedge, edge);
        const engine::Vec2 inner[] = {{22, 6},        {w - 22, 6}, {w - 9, 40},
                                      {w - 8, h - 8}, {8, h - 8},  {9, 40}};
        c.fillPolygon(inner, body);
        c.fillRoundRect(4, h - 14, w - 4, h - 6, 2, edge); // rear wing
    } else {
        // The body is laid two pixels inside the darker edge shape, and its radius is two smaller
        // so that the rim keeps an even width round the corners.
        const float radius = tier == 0 ? 16.0f : 10.0f;
        c.fillRoundRect(7, 4, w - 7, h - 4, radius, edge);
        c.fillRoundRect(9, 6, w - 9, h - 6, radius - 2, body);
    }
    c.fillRoundRect(12, 8, w - 12, 24, 6, Palette::lighter(body, 0.18f)); // bonnet shine
}

void glassAndRoof(Canvas& c, int tier, Color body) {
    const float w = static_cast<float>(c.width());
    // The roof spans y 40 to 86 for tier 0, 48 to 86 for tier 1 and 48 to 78 for tier 2.
    // playerDetails centres the number on these spans, so its roofMiddle must change with them.
    const float roofTop = tier == 0 ? 40.0f : 48.0f;
    const float roofBottom = tier == 2 ? 78.0f : 86.0f;
    const engine::Vec2 windscreen[] = {
        {14, roofTop}, {w - 14, roofTop}, {w - 17, roofTop - 12}, {17, roofTop - 12}};
    c.fillPolygon(windscreen, Palette::kGlass);
    c.line(20, roofTop - 9, 28, roofTop - 9, 2, Palette::withAlpha(Palette::kWhite, 0.5f));
    const engine::Vec2 rearWindow[] = {
        {14, roofBottom}, {w - 14, roofBottom}, {w - 17, roofBottom + 9}, {17, roofBottom + 9}};
    c.fillPolygon(rearWindow, Palette::kGlass);
    // Drawn after both windows because it shares its front and rear edges with them and covers the
    // joints.
    c.fillRoundRect(14, roofTop, w - 14, roofBottom, 5, Palette::darker(body, 0.12f));
}

// Headlights are placed from the top and tail lights from the bottom, so one function serves every
// car length.
void lights(Canvas& c) {
    const float w = static_cast<float>(c.width());
    const float h = static_cast<float>(c.height());
    c.fillEllipse(16, 8, 5, 3, kHeadlight);
    c.fillEllipse(w - 16, 8, 5, 3, kHeadlight);
    c.fillRoundRect(12, h - 9, 22, h - 5, 2, kTaillight);
    c.fillRoundRect(w - 22, h - 9, w - 12, h - 5, 2, kTaillight);
}

// Stripe styles: 0 none, 1 one centre stripe, 2 twin racing stripes, 3 side stripes,
// 4 a chevron on the bonnet.
void stripes(Canvas& c, int style, Color accent) {
    const float w = static_cast<float>(c.width());
    const float h = static_cast<float>(c.height());
    const float cx = w / 2;
    switch (style) {
    case 1:
        c.fillRect(cx - 3, 8, cx + 3, h - 8, accent);
        break;
    case 2:
        c.fillRect(cx - 9, 8, cx - 4, h - 8, accent);
        c.fillRect(cx + 4, 8, cx + 9, h - 8, accent);
        break;
    case 3:
        // Starts below the bonnet shine, which ends at y 24, and ends at x 14, where the roof
        // begins, so the stripe runs beside the cabin.
        c.fillRect(11, 26, 14, h - 20, accent);
        c.fillRect(w - 14, 26, w - 11, h - 20, accent);
        break;
    case 4:
        c.line(14, 26, cx, 12, 4, accent);
        c.line(cx, 12, w - 14, 26, 4, accent);
        break;
    default:
        break;
    }
}

// Expects a number already wrapped to 0..14. Division by 5 gives the tier and the remainder the
// stripe style, so number 7 is tier 1 with twin stripes. The roof badge comes last, because centre
// stripes run the full length and would otherwise cross the number.
void playerDetails(Canvas& c, int number, Color body) {
    const int tier = number / 5;
    const Color accent = accentFor(body);
    glassAndRoof(c, tier, body);
    stripes(c, number % 5, Palette::withAlpha(accent, 0.85f));
    lights(c);
    if (tier >= 1) {
        const float h = static_cast<float>(c.height());
        c.fillRoundRect(8, h - 18, static_cast<float>(c.width()) - 8, h - 13, 2,
                        Palette::darker(body, 0.5f)); // spoiler
    }
    // Middle of the roof drawn by glassAndRoof: (48 + 86) / 2 = 67 for tier 1, and 63 for both
    // other tiers.
    const float roofMiddle = tier == 1 ? 67.0f : 63.0f;
    const float w = static_cast<float>(c.width());
    const std::string label = CE_CarLabel::f_Text(number);
    // Text is drawn with cells of 2 pixels, so half its width in pixels equals its column count; 4
    // more is the margin. The minimum of 11 equals the badge's corner radius, so short labels sit
    // in a circle and longer ones in a pill.
    const float halfWidth = std::max(11.0f, static_cast<float>(PixelFont::textColumns(label)) + 4);
    c.fillRoundRect(w / 2 - halfWidth, roofMiddle - 11, w / 2 + halfWidth, roofMiddle + 11, 11,
                    accent);
    c.text(label, w / 2, roofMiddle, 2, accent.r > 0.5f ? Palette::kOutline : Palette::kWhite);
}

// Bot kinds: 0 saloon, 1 van, 2 truck.
int botLength(int kind) {
    constexpr std::array<int, 3> kLengths{112, 128, 160};
    return kLengths[static_cast<size_t>(kind)];
}

// Shares the tier 0 player shape, without stripes or number. The picture is 112 high instead of
// 116, so the rear wheels and tail lights move up by 4 while the roof stays in place.
void botSaloon(Canvas& c, Color body) {
    playerBody(c, 0, body);
    glassAndRoof(c, 0, body);
    lights(c);
}

void botVan(Canvas& c, Color body) {
    const float w = static_cast<float>(c.width());
    const float h = static_cast<float>(c.height());
    c.fillRoundRect(9, 6, w - 7, h - 2, 8, Palette::kShadow);
    wheels(c, 16, h - 34, 4);
    c.fillRoundRect(7, 4, w - 7, h - 4, 8, Palette::darker(body, 0.35f));
    c.fillRoundRect(9, 6, w - 9, h - 6, 6, body);
    const engine::Vec2 windscreen[] = {{12, 30}, {w - 12, 30}, {w - 15, 16}, {15, 16}};
    c.fillPolygon(windscreen, Palette::kGlass);
    c.fillRoundRect(12, 32, w - 12, h - 10, 4, Palette::lighter(body, 0.12f));
    // Roof grooves every 14 pixels, stopping short of the rear: at a height of 128 they start at
    // 44, 58, 72, 86 and 100. The height of 1.5 gives one full row and one half-covered row.
    for (float y = 44; y < h - 16; y += 14) {
        c.fillRect(14, y, w - 14, y + 1.5f, Palette::darker(body, 0.15f));
    }
    lights(c);
}

void botTruck(Canvas& c, Color body) {
    const float w = static_cast<float>(c.width());
    const float h = static_cast<float>(c.height());
    c.fillRoundRect(9, 6, w - 7, h - 2, 6, Palette::kShadow);
    wheels(c, 14, h - 30, 4);
    // A second rear axle, six pixels ahead of the one drawn by wheels. Both must come before the
    // cargo box, which leaves only two pixels of each tyre showing.
    c.fillRoundRect(4, h - 56, 14, h - 36, 3, kTyre);
    c.fillRoundRect(w - 14, h - 56, w - 4, h - 36, 3, kTyre);
    c.fillRoundRect(9, 4, w - 9, 40, 7, Palette::darker(body, 0.3f)); // cab
    c.fillRoundRect(11, 6, w - 11, 38, 5, body);
    const engine::Vec2 windscreen[] = {{14, 24}, {w - 14, 24}, {w - 16, 12}, {16, 12}};
    c.fillPolygon(windscreen, Palette::kGlass);
    const Color cargo{0.88f, 0.88f, 0.86f, 1};
    c.fillRoundRect(6, 44, w - 6, h - 4, 3, Palette::darker(cargo, 0.3f));
    c.fillRoundRect(8, 46, w - 8, h - 6, 2, cargo);
    // The cargo box has the same colour on every truck, so this band repeats the body colour of
    // the cab on it.
    c.fillRect(8, 70, w - 8, 80, Palette::withAlpha(body, 0.8f));
    lights(c);
}

} // namespace

Painting CarPainter::player(int number) {
    const int n = wrap(number);
    // The function captures the wrapped number by value, so it does not depend on this call's
    // variables when the picture is painted later.
    return Painting{kWidth, kPlayerLength, [=](Canvas& c) {
                        const Color body = kPlayerBodies[static_cast<size_t>(n)];
                        playerBody(c, n / 5, body);
                        playerDetails(c, n, body);
                    }};
}

Painting CarPainter::bot(int index) {
    const int i = wrap(index);
    // Index 4, for example, is kind 1: a van 128 pixels long in the fifth colour. The length has
    // to be known here, before anything is drawn, since it is part of the Painting.
    const int kind = i % 3;
    return Painting{kWidth, botLength(kind), [=](Canvas& c) {
                        const Color body = kBotBodies[static_cast<size_t>(i)];
                        switch (kind) {
                        case 0:
                            botSaloon(c, body);
                            break;
                        case 1:
                            botVan(c, body);
                            break;
                        default:
                            botTruck(c, body);
                            break;
                        }
                    }};
}

} // namespace content
