/*
 * Draws the game's pictures as layered shapes on a canvas measured in pixels, y pointing down,
 * later shapes covering earlier ones. A maker describes a Painting, its size and a drawing
 * function, and passes it to sprite or image, which wrap it in an engine image. Makers that go
 * through madeOnce hand every caller the same shared picture; the others build a new one on each
 * call. Since drawing is put off until the pixels are read, a drawing function must own what it
 * uses, hence the captures by value.
 */
#include "content/art/Art.h"

#include "content/art/CarPainter.h"
#include "content/art/GemPainter.h"
#include "content/art/IconPainter.h"
#include "content/art/Palette.h"
#include "content/art/RoadPainter.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"

#include <array>
#include <cmath>
#include <map>
#include <mutex>
#include <string>

namespace content {
namespace {

using engine::Color;

constexpr float kPi = 3.14159265f;
// Dark enough for a white title (over 7 to 1).
constexpr Color kFrameTitleBand{0.1f, 0.3f, 0.66f, 1};

// Walks round the star in steps of 36 degrees from straight up, switching between tips (even i)
// and notches (odd i). starPoints(32, 34, 30, 13) begins with the tip (32, 4), then the notch at
// about (39.6, 23.5).
std::array<engine::Vec2, 10> starPoints(float cx, float cy, float outer, float inner) {
    std::array<engine::Vec2, 10> points{};
    for (size_t i = 0; i < points.size(); ++i) {
        const float a = -kPi / 2 + static_cast<float>(i) * kPi / 5;
        const float r = i % 2 == 0 ? outer : inner;
        points[i] = {cx + r * std::cos(a), cy + r * std::sin(a)};
    }
    return points;
}

// Rays from the centre, alternately long and short, for bursts and crashes.
void burst(Canvas& c, int rays, float inner, float outer, float width, Color color) {
    const float cx = static_cast<float>(c.width()) / 2;
    const float cy = static_cast<float>(c.height()) / 2;
    // Sixteen rays stand 22.5 degrees apart, and with outer at 76 the odd ones end at 49.4. Keep
    // the count even, or the first and last ray, which are neighbours, are both long; keep inner
    // under 0.65 of outer, or the short rays turn inwards.
    for (int i = 0; i < rays; ++i) {
        const float a = static_cast<float>(i) * 2 * kPi / static_cast<float>(rays);
        const float r = i % 2 == 0 ? outer : outer * 0.65f;
        c.line(cx + std::cos(a) * inner, cy + std::sin(a) * inner, cx + std::cos(a) * r,
               cy + std::sin(a) * r, width, color);
    }
}

// The pixel-font text with a dark outline, for labels that sit on busy backgrounds.
void outlinedText(Canvas& c, std::string_view text, float cx, float cy, float cell, Color color) {
    // Nine dark copies shifted by up to 2 pixels make the outline, so its thickness is the same at
    // any cell size. The coloured text must come last to cover their middle.
    for (float dx : {-2.0f, 0.0f, 2.0f}) {
        for (float dy : {-2.0f, 0.0f, 2.0f}) {
            c.text(text, cx + dx, cy + dy, cell, Palette::kOutline);
        }
    }
    c.text(text, cx, cy, cell, color);
}

// Every measure is a fraction of s, so one drawing serves both the lock sprite (60) and the
// smaller lock on a tile (38). The shackle is a full ring whose lower part the body hides, so it
// has to be drawn first.
void padlock(Canvas& c, float cx, float cy, float s) {
    const Color metal{0.98f, 0.78f, 0.2f, 1};
    const Color edge = Palette::darker(metal, 0.45f);
    c.strokeCircle(cx, cy - s * 0.12f, s * 0.22f, s * 0.12f, Palette::kOutline);
    c.strokeCircle(cx, cy - s * 0.12f, s * 0.22f, s * 0.07f, {0.85f, 0.86f, 0.9f, 1});
    c.fillRoundRect(cx - s * 0.34f, cy - s * 0.1f, cx + s * 0.34f, cy + s * 0.4f, s * 0.08f, edge);
    c.fillRoundRect(cx - s * 0.3f, cy - s * 0.06f, cx + s * 0.3f, cy + s * 0.36f, s * 0.06f, metal);
    c.fillCircle(cx, cy + s * 0.1f, s * 0.06f, edge);
    c.fillRect(cx - s * 0.025f, cy + s * 0.12f, cx + s * 0.025f, cy + s * 0.26f, edge);
}

// Pictures never change: the ones the scene asks for again and again (every bot car's
// crash, the same car in the garage and on the road) are made once per process, so each
// is painted at most once whichever world shows it.
template <class Make> auto madeOnce(const std::string& key, Make make) -> decltype(make()) {
    // Statics of a template belong to one instantiation, and each lambda has its own type, so
    // every maker below gets its own mutex and map. A key therefore needs to be unique only within
    // its maker.
    static std::mutex mutex;
    static std::map<std::string, decltype(make())> made;
    const std::lock_guard lock(mutex);
    auto it = made.find(key);
    if (it == made.end()) {
        // make runs with the mutex held, so it must not call the same maker again, which would
        // lock the mutex twice. If it throws, nothing is stored and the next call tries again.
        it = made.emplace(key, make()).first;
    }
    return it->second;
}

} // namespace

Art::ImageRef Art::image(Painting painting) {
    const int width = painting.width;
    const int height = painting.height;
    // The image gets its size now and its pixels later: the lambda owns the painting and draws it
    // when the image asks for its bytes.
    return std::make_shared<const engine::Image>(
        width, height, [painting = std::move(painting)] { return painting.draw().toBytes(); });
}

Art::SpriteRef Art::sprite(Painting painting, float pivotX, float pivotY, float pixelsPerUnit) {
    auto result = std::make_shared<engine::Sprite>();
    // The rect covers the whole painting and is read before painting is moved into image. A
    // picture 288 pixels wide at 320 pixels per unit comes out 0.9 units wide.
    result->rect = {0, 0, static_cast<float>(painting.width), static_cast<float>(painting.height)};
    result->image = image(std::move(painting));
    result->pivot = {pivotX, pivotY};
    result->pixelsPerUnit = pixelsPerUnit;
    return result;
}

Art::SpriteRef Art::car(int number) {
    return madeOnce("car" + std::to_string(number),
                    [number] { return sprite(CarPainter::player(number)); });
}

Art::SpriteRef Art::botCar(int index) {
    return madeOnce("bot" + std::to_string(index),
                    [index] { return sprite(CarPainter::bot(index)); });
}

Art::SpriteRef Art::cristal(C_Enums::CristalColor color) {
    return madeOnce("cristal" + std::to_string(static_cast<int>(color)),
                    [color] { return sprite(GemPainter::cristal(color)); });
}

Art::SpriteRef Art::skillIcon(C_Enums::CarSkill skill) {
    return madeOnce("skill" + std::to_string(static_cast<int>(skill)), [skill] {
        // Painted at twice the pixels, for large screens.
        return sprite(IconPainter::skill(skill), 0.5f, 0.5f, 2 * kPixelsPerUnit);
    });
}

Art::SpriteRef Art::diamond(C_Enums::CristalColor color) {
    return madeOnce("diamond" + std::to_string(static_cast<int>(color)), [color] {
        const Color base = Palette::cristal(color);
        return sprite(Painting{
            44, 44, [=](Canvas& c) {
                // The whole outline is filled dark first. The crown ends at y 17 and the lower
                // part starts at 18, so a thin dark line is left between them.
                const engine::Vec2 outline[] = {{12, 6}, {32, 6}, {42, 17}, {22, 41}, {2, 17}};
                c.fillPolygon(outline, Palette::darker(base, 0.45f));
                const engine::Vec2 crown[] = {{13, 9}, {31, 9}, {39, 17}, {5, 17}};
                c.fillPolygon(crown, Palette::lighter(base, 0.35f));
                c.fillTriangle({5, 18}, {39, 18}, {22, 38}, base);
                c.fillTriangle({16, 18}, {28, 18}, {22, 38}, Palette::lighter(base, 0.15f));
                const Color facet = Palette::withAlpha(Palette::darker(base, 0.3f), 0.8f);
                c.line(13, 9, 17, 17, 1.2f, facet);
                c.line(31, 9, 27, 17, 1.2f, facet);
                c.line(22, 9, 22, 17, 1.2f, facet);
                const auto glint = starPoints(33, 8, 7, 1.8f);
                c.fillPolygon(glint, Palette::kWhite);
            }});
    });
}

Art::ImageRef Art::road(int look) {
    return madeOnce("road" + std::to_string(look),
                    [look] { return image(RoadPainter::road(look)); });
}

Art::SpriteRef Art::scenery(int look, int piece) {
    // The dash keeps pairs apart: look 1 with piece 12 and look 11 with piece 2 would otherwise
    // share a key.
    return madeOnce("scenery" + std::to_string(look) + "-" + std::to_string(piece),
                    [look, piece] { return sprite(RoadPainter::scenery(look, piece)); });
}

Art::SpriteRef Art::finishLine() {
    constexpr int kCell = 13;
    return sprite(Painting{288, 26, [=](Canvas& c) {
                               for (int row = 0; row < 2; ++row) {
                                   // 288 is not a multiple of 13: columns 0 to 22 are drawn, and
                                   // the last starts at x 286, so just 2 of its 13 pixels lie on
                                   // the canvas.
                                   for (int col = 0; col * kCell < c.width(); ++col) {
                                       const float x = static_cast<float>(col * kCell);
                                       const float y = static_cast<float>(row * kCell);
                                       const Color colour = (row + col) % 2 == 0
                                                                ? Palette::kWhite
                                                                : Palette::kOutline;
                                       c.fillRect(x, y, x + kCell, y + kCell, colour);
                                   }
                               }
                           }});
}

Art::SpriteRef Art::bar(engine::Color color) {
    return sprite(Painting{160, 16,
                           [=](Canvas& c) {
                               // The colours change only from top to bottom, so scaling x distorts
                               // nothing. Dark edges 2 pixels high remain above and below the
                               // fill.
                               c.fillRect(0, 0, 160, 16, Palette::darker(color, 0.3f));
                               c.fillRect(0, 2, 160, 14, color);
                               c.fillRect(0, 3, 160, 7, Palette::lighter(color, 0.35f));
                           }},
                  0.0f, 0.5f);
}

Art::SpriteRef Art::barTrack() {
    return sprite(Painting{160, 16,
                           [=](Canvas& c) {
                               c.fillRoundRect(0, 0, 160, 16, 5, Palette::kOutline);
                               c.fillRoundRect(2, 2, 158, 14, 4, {0.28f, 0.28f, 0.34f, 1});
                           }},
                  0.0f, 0.5f);
}

Art::SpriteRef Art::sparks(C_Enums::CristalColor color) {
    return madeOnce("sparks" + std::to_string(static_cast<int>(color)), [color] {
        const Color base = Palette::cristal(color);
        return sprite(Painting{160, 160, [=](Canvas& c) {
                                   c.fillCircle(80, 80, 40, Palette::withAlpha(base, 0.25f));
                                   // Both bursts have 16 rays from the same angle, so the thin
                                   // light rays run down the middle of the wide coloured ones and
                                   // stop short of their ends (56 against 76, 36.4 against 49.4).
                                   burst(c, 16, 18, 76, 5, Palette::withAlpha(base, 0.9f));
                                   burst(c, 16, 22, 56, 2, Palette::lighter(base, 0.7f));
                                   c.fillCircle(80, 80, 14, Palette::lighter(base, 0.8f));
                               }});
    });
}

Art::SpriteRef Art::crash() {
    return madeOnce("crash", [] {
        return sprite(Painting{128, 128, [=](Canvas& c) {
                                   const auto outer = starPoints(64, 64, 62, 34);
                                   c.fillPolygon(outer, {0.95f, 0.3f, 0.1f, 1});
                                   const auto inner = starPoints(64, 64, 44, 22);
                                   c.fillPolygon(inner, Palette::kGold);
                                   c.fillCircle(64, 64, 14, {1.0f, 0.97f, 0.8f, 1});
                               }});
    });
}

Art::SpriteRef Art::winLabel() {
    return sprite(Painting{224, 80, [=](Canvas& c) {
                               // The shadow is the plate moved 2 pixels right and 4 down. The text
                               // is placed at the plate's centre (110, 38), not the canvas's (112,
                               // 40).
                               c.fillRoundRect(4, 6, 220, 78, 20, Palette::kShadow);
                               c.fillRoundRect(2, 2, 218, 74, 20,
                                               Palette::darker(Palette::kButtonGreen, 0.4f));
                               c.fillRoundRect(6, 6, 214, 70, 16, Palette::kButtonGreen);
                               outlinedText(c, "YOU WIN", 110, 38, 4.5f, Palette::kGold);
                           }});
}

Art::SpriteRef Art::star(bool on) {
    return madeOnce(on ? "star-on" : "star-off", [on] {
        return sprite(Painting{64, 64, [=](Canvas& c) {
                                   // The centre sits 2 pixels below the canvas middle because a
                                   // five-pointed star reaches further up than down: the top tip
                                   // is at y 4, the lower tips at 34 + 30 × 0.809, about 58.3.
                                   const auto points = starPoints(32, 34, 30, 13);
                                   if (on) {
                                       c.fillPolygon(points, Palette::darker(Palette::kGold, 0.4f));
                                       const auto inner = starPoints(32, 34, 25, 11);
                                       c.fillPolygon(inner, Palette::kGold);
                                       c.fillCircle(25, 25, 4,
                                                    Palette::withAlpha(Palette::kWhite, 0.7f));
                                   } else {
                                       c.fillPolygon(points, {0.2f, 0.2f, 0.26f, 0.9f});
                                       const auto inner = starPoints(32, 34, 25, 11);
                                       c.fillPolygon(inner, {0.42f, 0.42f, 0.5f, 1});
                                   }
                               }});
    });
}

Art::SpriteRef Art::loseLetter(char letter) {
    return madeOnce(std::string("letter") + letter, [letter] {
        return sprite(Painting{42, 58, [=](Canvas& c) {
                                   // The terminator is needed because turning the array into a
                                   // string_view looks for its end. The lose word has O twice, and
                                   // both come from one cached sprite.
                                   const char text[] = {letter, '\0'};
                                   outlinedText(c, text, 21, 29, 6, Palette::kButtonRed);
                               }});
    });
}

Art::SpriteRef Art::button(ButtonIcon icon, bool on) {
    return madeOnce("button" + std::to_string(static_cast<int>(icon)) + (on ? "+" : "-"),
                    [icon, on] { return sprite(IconPainter::button(icon, on)); });
}

Art::SpriteRef Art::lock() {
    return sprite(Painting{64, 64, [=](Canvas& c) { padlock(c, 32, 32, 60); }});
}

Art::SpriteRef Art::lifeIcon(bool on) {
    return madeOnce(on ? "life-on" : "life-off", [on] {
        return sprite(
            Painting{20, 20, [=](Canvas& c) {
                         const Color colour = on ? Palette::kButtonRed : Palette::kButtonGrey;
                         c.fillCircle(6, 7, 5, colour);
                         c.fillCircle(14, 7, 5, colour);
                         c.fillTriangle({1.5f, 9}, {18.5f, 9}, {10, 18.5f}, colour);
                         c.fillCircle(6, 6, 1.6f, Palette::withAlpha(Palette::kWhite, 0.7f));
                     }});
    });
}

Art::SpriteRef Art::frame() {
    return madeOnce("frame", [] {
        return sprite(Painting{288, 256, [=](Canvas& c) {
                                   // The body is centred at (141, 124) but the pivot is the canvas
                                   // middle (144, 128), so the body sits 3 pixels left of the
                                   // pivot and 4 above it, about 0.009 and 0.013 units.
                                   c.fillRoundRect(6, 8, 288, 256, 24, Palette::kShadow);
                                   c.fillRoundRect(2, 2, 280, 246, 22, {0.96f, 0.95f, 0.9f, 1});
                                   c.fillRoundRect(2, 2, 280, 40, 22, kFrameTitleBand);
                                   // Squares off the rounded lower corners so that the band ends
                                   // in a straight line at y 40. The outline goes on last, over
                                   // the band's edges.
                                   c.fillRect(2, 30, 280, 40, kFrameTitleBand);
                                   c.strokeRoundRect(2, 2, 280, 246, 22, 4, Palette::kOutline);
                               }});
    });
}

Art::SpriteRef Art::mark(bool enough) {
    return madeOnce(enough ? "mark-enough" : "mark-short",
                    [enough] { return sprite(IconPainter::mark(enough)); });
}

Art::SpriteRef Art::textPlate() {
    return madeOnce("text-plate", [] {
        return sprite(Painting{96, 26, [=](Canvas& c) {
                                   c.fillRoundRect(0, 0, 96, 26, 9, {0, 0, 0, 1});
                               }});
    });
}

Art::SpriteRef Art::podium() {
    return sprite(Painting{160, 64, [=](Canvas& c) {
                               // Each ellipse is smaller and set higher than the one before. At
                               // the bottom the dark one reaches y 62 and the next 56, and these 6
                               // pixels look like the podium's thickness.
                               c.fillEllipse(80, 36, 78, 26, Palette::kOutline);
                               c.fillEllipse(80, 32, 76, 24, {0.5f, 0.54f, 0.66f, 1});
                               c.fillEllipse(80, 30, 64, 18, {0.64f, 0.68f, 0.8f, 1});
                           }});
}

Art::SpriteRef Art::menuBackground() {
    return madeOnce("menu-background", [] {
        // At 160 pixels per unit, 180 by 320 pixels cover the full view of 1.125 by 2 units. The
        // app icon reads the top 180 rows, so a change there alters the icon too.
        constexpr float kBackdropPixelsPerUnit = 160;
        return sprite(
            Painting{180, 320,
                     [=](Canvas& c) {
                         c.verticalGradient(0, 0, 180, 320, {0.18f, 0.26f, 0.5f, 1},
                                            {0.45f, 0.2f, 0.45f, 1});
                         for (int i = 0; i < 6; ++i) {
                             const float y = 150 + static_cast<float>(i) * 30;
                             // A stripe drops 30 pixels across the width and the next starts 30
                             // lower, so each leaves the right edge at the height where the next
                             // begins on the left.
                             c.line(0, y, 180, y + 30, 10, {1, 1, 1, 0.04f});
                         }
                         c.fillRect(0, 230, 180, 320, {0.1f, 0.1f, 0.16f, 0.35f}); // garage floor
                     }},
            0.5f, 0.5f, kBackdropPixelsPerUnit);
    });
}

Art::SpriteRef Art::tileButton(bool open) {
    return madeOnce(open ? "tile-open" : "tile-locked", [open] {
        return sprite(Painting{64, 64, [=](Canvas& c) {
                                   const Color base =
                                       open ? Palette::kButtonBlue : Palette::kButtonGrey;
                                   c.fillRoundRect(2, 4, 64, 64, 12, Palette::kShadow);
                                   c.fillRoundRect(0, 0, 62, 60, 12, Palette::darker(base, 0.35f));
                                   c.fillRoundRect(3, 3, 59, 55, 10, base);
                                   c.fillRoundRect(8, 6, 54, 20, 7,
                                                   Palette::withAlpha(Palette::kWhite, 0.25f));
                                   if (!open) {
                                       // Centred on the button's face, which spans 62 by 60
                                       // pixels, and not on the canvas, which also holds the
                                       // shadow.
                                       padlock(c, 31, 30, 38);
                                   }
                               }});
    });
}

Art::SpriteRef Art::tilePanel(bool open) {
    return madeOnce(open ? "panel-open" : "panel-locked", [open] {
        return sprite(
            Painting{76, 76, [=](Canvas& c) {
                         const Color base = open ? Palette::kWhite : Color{0.62f, 0.62f, 0.66f, 1};
                         c.fillRoundRect(0, 0, 76, 76, 16, Palette::darker(base, 0.3f));
                         // The inner corner radius is the outer one less the 3 pixel rim (16 - 3 =
                         // 13), which keeps the rim equally wide round the corners.
                         c.fillRoundRect(3, 3, 73, 73, 13, base);
                     }});
    });
}

Art::SpriteRef Art::dot(bool on) {
    return madeOnce(on ? "dot-on" : "dot-off", [on] {
        return sprite(Painting{14, 14, [=](Canvas& c) {
                                   if (on) {
                                       // Both states share one canvas size, so switching a dot
                                       // changes its look but not its place.
                                       c.fillCircle(7, 7, 6.5f, Palette::kGold);
                                       c.fillCircle(5.5f, 5.5f, 2,
                                                    Palette::withAlpha(Palette::kWhite, 0.6f));
                                   } else {
                                       c.fillCircle(7, 7, 5, {1, 1, 1, 0.45f});
                                   }
                               }});
    });
}

Art::SpriteRef Art::bubble() {
    return sprite(Painting{26, 26, [=](Canvas& c) {
                               c.fillCircle(13, 13, 12, {0.75f, 0.9f, 1.0f, 0.25f});
                               c.strokeCircle(13, 13, 11.5f, 1.5f, {0.9f, 0.97f, 1.0f, 0.8f});
                               c.fillEllipse(9, 8, 4, 2.5f, {1, 1, 1, 0.8f});
                           }});
}

Art::ImageRef Art::levelBackground() {
    return madeOnce("level-background", [] {
        constexpr int kSize = 256;
        constexpr float kStripe = 32;
        return image(Painting{kSize,
                              kSize,
                              [=](Canvas& c) {
                                  // Diagonal stripes whose period divides the width, so the picture
                                  // repeats sideways.
                                  c.fillShape(0, 0, kSize, kSize, {0.22f, 0.58f, 0.8f, 1},
                                              [](float px, float py) {
                                                  // The returned value is negative for phases between
                                                  // 16 and 48 and positive outside: a sum of 20 gives
                                                  // -4, a sum of 60 gives 12. The period is 64, so
                                                  // exactly four fit in the width of 256.
                                                  const float phase =
                                                      std::fmod(px + py, kStripe * 2);
                                                  return std::abs(phase - kStripe) - kStripe / 2;
                                              });
                                  for (int i = 0; i < 4; ++i) {
                                      const float x = 32 + static_cast<float>(i) * 64;
                                      // Gives centres at y 48, 145, 82 and 179, scattered yet the
                                      // same every time. With x from 32 to 224 and a radius of 14,
                                      // no disc touches a side edge, where the seam would cut it.
                                      const float y = 48 + static_cast<float>((i * 97) % 160);
                                      c.fillCircle(x, y, 14, {1, 1, 1, 0.08f});
                                  }
                              },
                              {0.16f, 0.5f, 0.72f, 1}});
    });
}

Art::SpriteRef Art::white() {
    // With no drawing function, the background colour alone fills the single pixel. One pixel per
    // unit makes the square 1 by 1, so its scale is its size in units.
    return sprite(Painting{1, 1, {}, Palette::kWhite}, 0.5f, 0.5f, 1.0f);
}

} // namespace content
