#include "content/art/Art.h"

#include "content/art/Canvas.h"
#include "content/art/CarPainter.h"
#include "content/art/IconPainter.h"
#include "content/art/Palette.h"
#include "content/art/RoadPainter.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace content {
namespace {

using engine::Color;

constexpr float kPi = 3.14159265f;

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
    for (int i = 0; i < rays; ++i) {
        const float a = static_cast<float>(i) * 2 * kPi / static_cast<float>(rays);
        const float r = i % 2 == 0 ? outer : outer * 0.65f;
        c.line(cx + std::cos(a) * inner, cy + std::sin(a) * inner, cx + std::cos(a) * r,
               cy + std::sin(a) * r, width, color);
    }
}

// The pixel-font text with a dark outline, for labels that sit on busy backgrounds.
void outlinedText(Canvas& c, std::string_view text, float cx, float cy, float cell, Color color) {
    for (float dx : {-2.0f, 0.0f, 2.0f}) {
        for (float dy : {-2.0f, 0.0f, 2.0f}) {
            c.text(text, cx + dx, cy + dy, cell, Palette::kOutline);
        }
    }
    c.text(text, cx, cy, cell, color);
}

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

// Pictures never change once drawn: the ones the scene asks for again and again (every
// bot car's crash, the same car in the garage and on the road) are drawn once per process.
// The first caller of a key draws it; later ones, on any thread, wait for that picture.
template <class Make> auto drawnOnce(const std::string& key, Make make) -> decltype(make()) {
    using Picture = decltype(make());
    static std::mutex mutex;
    static std::map<std::string, std::shared_future<Picture>> drawn;
    std::promise<Picture> promise;
    std::shared_future<Picture> picture;
    bool mine = false;
    {
        const std::lock_guard lock(mutex);
        auto it = drawn.find(key);
        if (it == drawn.end()) {
            picture = promise.get_future().share();
            drawn.emplace(key, picture);
            mine = true;
        } else {
            picture = it->second;
        }
    }
    if (mine) {
        promise.set_value(make());
    }
    return picture.get();
}

} // namespace

Art::SpriteRef Art::sprite(const Canvas& canvas, float pivotX, float pivotY, float pixelsPerUnit) {
    auto result = std::make_shared<engine::Sprite>();
    result->image = canvas.toImage();
    result->rect = {0, 0, static_cast<float>(canvas.width()), static_cast<float>(canvas.height())};
    result->pivot = {pivotX, pivotY};
    result->pixelsPerUnit = pixelsPerUnit;
    return result;
}

Art::SpriteRef Art::car(int number) {
    return drawnOnce("car" + std::to_string(number),
                     [number] { return sprite(CarPainter::player(number)); });
}

Art::SpriteRef Art::botCar(int index) {
    return drawnOnce("bot" + std::to_string(index),
                     [index] { return sprite(CarPainter::bot(index)); });
}

Art::SpriteRef Art::cristal(C_Enums::CristalColor color) {
    return drawnOnce("cristal" + std::to_string(static_cast<int>(color)), [color] {
        const Color base = Palette::cristal(color);
        Canvas c(40, 40);
        const engine::Vec2 outline[] = {{20, 2}, {35, 12}, {35, 28}, {20, 38}, {5, 28}, {5, 12}};
        c.fillPolygon(outline, Palette::darker(base, 0.4f));
        const engine::Vec2 body[] = {{20, 5}, {32, 13}, {32, 27}, {20, 35}, {8, 27}, {8, 13}};
        c.fillPolygon(body, base);
        c.fillTriangle({20, 5}, {32, 13}, {20, 20}, Palette::lighter(base, 0.45f));
        c.fillTriangle({8, 13}, {20, 5}, {20, 20}, Palette::lighter(base, 0.2f));
        c.fillTriangle({8, 27}, {20, 35}, {20, 20}, Palette::darker(base, 0.2f));
        c.fillTriangle({32, 27}, {20, 35}, {20, 20}, Palette::darker(base, 0.3f));
        c.fillCircle(15, 12, 2.2f, Palette::withAlpha(Palette::kWhite, 0.9f));
        return sprite(c);
    });
}

Art::SpriteRef Art::diamond(C_Enums::CristalColor color) {
    return drawnOnce("diamond" + std::to_string(static_cast<int>(color)), [color] {
        const Color base = Palette::cristal(color);
        Canvas c(44, 44);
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
        return sprite(c);
    });
}

Art::ImageRef Art::road(int look) {
    return drawnOnce("road" + std::to_string(look),
                     [look] { return RoadPainter::road(look).toImage(); });
}

Art::SpriteRef Art::scenery(int look, int piece) {
    return drawnOnce("scenery" + std::to_string(look) + "-" + std::to_string(piece),
                     [look, piece] { return sprite(RoadPainter::scenery(look, piece)); });
}

Art::SpriteRef Art::finishLine() {
    constexpr int kCell = 13;
    Canvas c(288, 26);
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col * kCell < c.width(); ++col) {
            const float x = static_cast<float>(col * kCell);
            const float y = static_cast<float>(row * kCell);
            const Color colour = (row + col) % 2 == 0 ? Palette::kWhite : Palette::kOutline;
            c.fillRect(x, y, x + kCell, y + kCell, colour);
        }
    }
    return sprite(c);
}

Art::SpriteRef Art::bar(engine::Color color) {
    Canvas c(160, 16);
    c.fillRect(0, 0, 160, 16, Palette::darker(color, 0.3f));
    c.fillRect(0, 2, 160, 14, color);
    c.fillRect(0, 3, 160, 7, Palette::lighter(color, 0.35f));
    return sprite(c, 0.0f, 0.5f);
}

Art::SpriteRef Art::barTrack() {
    Canvas c(160, 16);
    c.fillRoundRect(0, 0, 160, 16, 5, Palette::kOutline);
    c.fillRoundRect(2, 2, 158, 14, 4, {0.28f, 0.28f, 0.34f, 1});
    return sprite(c, 0.0f, 0.5f);
}

Art::SpriteRef Art::sparks(C_Enums::CristalColor color) {
    return drawnOnce("sparks" + std::to_string(static_cast<int>(color)), [color] {
        const Color base = Palette::cristal(color);
        Canvas c(160, 160);
        c.fillCircle(80, 80, 40, Palette::withAlpha(base, 0.25f));
        burst(c, 16, 18, 76, 5, Palette::withAlpha(base, 0.9f));
        burst(c, 16, 22, 56, 2, Palette::lighter(base, 0.7f));
        c.fillCircle(80, 80, 14, Palette::lighter(base, 0.8f));
        return sprite(c);
    });
}

Art::SpriteRef Art::crash() {
    return drawnOnce("crash", [] {
        Canvas c(128, 128);
        const auto outer = starPoints(64, 64, 62, 34);
        c.fillPolygon(outer, {0.95f, 0.3f, 0.1f, 1});
        const auto inner = starPoints(64, 64, 44, 22);
        c.fillPolygon(inner, Palette::kGold);
        c.fillCircle(64, 64, 14, {1.0f, 0.97f, 0.8f, 1});
        return sprite(c);
    });
}

Art::SpriteRef Art::winLabel() {
    Canvas c(224, 80);
    c.fillRoundRect(4, 6, 220, 78, 20, Palette::kShadow);
    c.fillRoundRect(2, 2, 218, 74, 20, Palette::darker(Palette::kButtonGreen, 0.4f));
    c.fillRoundRect(6, 6, 214, 70, 16, Palette::kButtonGreen);
    outlinedText(c, "YOU WIN", 110, 38, 4.5f, Palette::kGold);
    return sprite(c);
}

Art::SpriteRef Art::star(bool on) {
    return drawnOnce(on ? "star-on" : "star-off", [on] {
        Canvas c(64, 64);
        const auto points = starPoints(32, 34, 30, 13);
        if (on) {
            c.fillPolygon(points, Palette::darker(Palette::kGold, 0.4f));
            const auto inner = starPoints(32, 34, 25, 11);
            c.fillPolygon(inner, Palette::kGold);
            c.fillCircle(25, 25, 4, Palette::withAlpha(Palette::kWhite, 0.7f));
        } else {
            c.fillPolygon(points, {0.2f, 0.2f, 0.26f, 0.9f});
            const auto inner = starPoints(32, 34, 25, 11);
            c.fillPolygon(inner, {0.42f, 0.42f, 0.5f, 1});
        }
        return sprite(c);
    });
}

Art::SpriteRef Art::loseLetter(char letter) {
    return drawnOnce(std::string("letter") + letter, [letter] {
        Canvas c(42, 58);
        const char text[] = {letter, '\0'};
        outlinedText(c, text, 21, 29, 6, Palette::kButtonRed);
        return sprite(c);
    });
}

Art::SpriteRef Art::button(ButtonIcon icon, bool on) {
    return drawnOnce("button" + std::to_string(static_cast<int>(icon)) + (on ? "+" : "-"),
                     [icon, on] { return sprite(IconPainter::button(icon, on)); });
}

Art::SpriteRef Art::lock() {
    Canvas c(64, 64);
    padlock(c, 32, 32, 60);
    return sprite(c);
}

Art::SpriteRef Art::lifeIcon(bool on) {
    return drawnOnce(on ? "life-on" : "life-off", [on] {
        Canvas c(20, 20);
        const Color colour = on ? Palette::kButtonRed : Palette::kButtonGrey;
        c.fillCircle(6, 7, 5, colour);
        c.fillCircle(14, 7, 5, colour);
        c.fillTriangle({1.5f, 9}, {18.5f, 9}, {10, 18.5f}, colour);
        c.fillCircle(6, 6, 1.6f, Palette::withAlpha(Palette::kWhite, 0.7f));
        return sprite(c);
    });
}

Art::SpriteRef Art::frame() {
    return drawnOnce("frame", [] {
        Canvas c(288, 256);
        c.fillRoundRect(6, 8, 288, 256, 24, Palette::kShadow);
        c.fillRoundRect(2, 2, 280, 246, 22, {0.96f, 0.95f, 0.9f, 1});
        c.fillRoundRect(2, 2, 280, 40, 22, Palette::kButtonBlue);
        c.fillRect(2, 30, 280, 40, Palette::kButtonBlue);
        c.strokeRoundRect(2, 2, 280, 246, 22, 4, Palette::kOutline);
        return sprite(c);
    });
}

Art::SpriteRef Art::mark() {
    Canvas c(24, 24);
    c.fillCircle(12, 12, 11, Palette::kWhite);
    c.line(6.5f, 12.5f, 10.5f, 16.5f, 3, Palette::kOutline);
    c.line(10.5f, 16.5f, 17.5f, 8, 3, Palette::kOutline);
    return sprite(c);
}

Art::SpriteRef Art::podium() {
    Canvas c(160, 64);
    c.fillEllipse(80, 36, 78, 26, Palette::kOutline);
    c.fillEllipse(80, 32, 76, 24, {0.5f, 0.54f, 0.66f, 1});
    c.fillEllipse(80, 30, 64, 18, {0.64f, 0.68f, 0.8f, 1});
    return sprite(c);
}

Art::SpriteRef Art::menuBackground() {
    return drawnOnce("menu-background", [] {
        constexpr float kBackdropPixelsPerUnit = 160;
        Canvas c(180, 320);
        c.verticalGradient(0, 0, 180, 320, {0.18f, 0.26f, 0.5f, 1}, {0.45f, 0.2f, 0.45f, 1});
        for (int i = 0; i < 6; ++i) {
            const float y = 150 + static_cast<float>(i) * 30;
            c.line(0, y, 180, y + 30, 10, {1, 1, 1, 0.04f});
        }
        c.fillRect(0, 230, 180, 320, {0.1f, 0.1f, 0.16f, 0.35f}); // garage floor
        return sprite(c, 0.5f, 0.5f, kBackdropPixelsPerUnit);
    });
}

Art::SpriteRef Art::tileButton(bool open) {
    return drawnOnce(open ? "tile-open" : "tile-locked", [open] {
        Canvas c(64, 64);
        const Color base = open ? Palette::kButtonBlue : Palette::kButtonGrey;
        c.fillRoundRect(2, 4, 64, 64, 12, Palette::kShadow);
        c.fillRoundRect(0, 0, 62, 60, 12, Palette::darker(base, 0.35f));
        c.fillRoundRect(3, 3, 59, 55, 10, base);
        c.fillRoundRect(8, 6, 54, 20, 7, Palette::withAlpha(Palette::kWhite, 0.25f));
        if (!open) {
            padlock(c, 31, 30, 38);
        }
        return sprite(c);
    });
}

Art::SpriteRef Art::tilePanel(bool open) {
    return drawnOnce(open ? "panel-open" : "panel-locked", [open] {
        Canvas c(76, 76);
        const Color base = open ? Palette::kWhite : Color{0.62f, 0.62f, 0.66f, 1};
        c.fillRoundRect(0, 0, 76, 76, 16, Palette::darker(base, 0.3f));
        c.fillRoundRect(3, 3, 73, 73, 13, base);
        return sprite(c);
    });
}

Art::SpriteRef Art::dot(bool on) {
    return drawnOnce(on ? "dot-on" : "dot-off", [on] {
        Canvas c(14, 14);
        if (on) {
            c.fillCircle(7, 7, 6.5f, Palette::kGold);
            c.fillCircle(5.5f, 5.5f, 2, Palette::withAlpha(Palette::kWhite, 0.6f));
        } else {
            c.fillCircle(7, 7, 5, {1, 1, 1, 0.45f});
        }
        return sprite(c);
    });
}

Art::SpriteRef Art::bubble() {
    Canvas c(26, 26);
    c.fillCircle(13, 13, 12, {0.75f, 0.9f, 1.0f, 0.25f});
    c.strokeCircle(13, 13, 11.5f, 1.5f, {0.9f, 0.97f, 1.0f, 0.8f});
    c.fillEllipse(9, 8, 4, 2.5f, {1, 1, 1, 0.8f});
    return sprite(c);
}

Art::ImageRef Art::levelBackground() {
    return drawnOnce("level-background", [] {
        constexpr int kSize = 256;
        constexpr float kStripe = 32;
        Canvas c(kSize, kSize, {0.16f, 0.5f, 0.72f, 1});
        // Diagonal stripes whose period divides the width, so the picture repeats sideways.
        c.fillShape(0, 0, kSize, kSize, {0.22f, 0.58f, 0.8f, 1}, [](float px, float py) {
            const float phase = std::fmod(px + py, kStripe * 2);
            return std::abs(phase - kStripe) - kStripe / 2;
        });
        for (int i = 0; i < 4; ++i) {
            const float x = 32 + static_cast<float>(i) * 64;
            const float y = 48 + static_cast<float>((i * 97) % 160);
            c.fillCircle(x, y, 14, {1, 1, 1, 0.08f});
        }
        return c.toImage();
    });
}

Art::SpriteRef Art::white() {
    return sprite(Canvas(1, 1, Palette::kWhite), 0.5f, 0.5f, 1.0f);
}

std::vector<std::future<void>> Art::drawAhead() {
    auto jobs = std::make_shared<std::vector<std::function<void()>>>();
    for (int i = 0; i < kCarCount; ++i) {
        jobs->push_back([i] { car(i); });
    }
    for (int i = 0; i < kBotCarCount; ++i) {
        jobs->push_back([i] { botCar(i); });
    }
    for (int look = 0; look < kRoadLookCount; ++look) {
        for (int piece = 0; piece < kSceneryPieceCount; ++piece) {
            jobs->push_back([look, piece] { scenery(look, piece); });
        }
    }
    for (int c = 0; c <= static_cast<int>(C_Enums::CristalColor::purpur); ++c) {
        const auto color = static_cast<C_Enums::CristalColor>(c);
        jobs->push_back([color] { sparks(color); });
        jobs->push_back([color] { cristal(color); });
    }
    for (const bool on : {true, false}) {
        jobs->push_back([on] { star(on); });
    }
    for (int icon = 0; icon <= static_cast<int>(ButtonIcon::training); ++icon) {
        for (const bool on : {true, false}) {
            jobs->push_back([icon, on] { button(static_cast<ButtonIcon>(icon), on); });
        }
    }
    for (const bool on : {true, false}) {
        jobs->push_back([on] { tileButton(on); });
        jobs->push_back([on] { tilePanel(on); });
        jobs->push_back([on] { lifeIcon(on); });
    }
    for (int look = 0; look < kRoadLookCount; ++look) {
        jobs->push_back([look] { road(look); });
    }
    jobs->push_back([] { levelBackground(); });
    jobs->push_back([] { crash(); });
    jobs->push_back([] { frame(); });
    jobs->push_back([] { menuBackground(); });
    // A few workers take the jobs in turn; a picture the scene asks for before a worker
    // reaches it is drawn by the scene itself, and the worker then finds it done.
    auto next = std::make_shared<std::atomic<size_t>>(0);
    const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, kDrawingWorkers);
    std::vector<std::future<void>> drawing;
    for (unsigned w = 0; w < workers; ++w) {
        drawing.push_back(std::async(std::launch::async, [jobs, next] {
            for (size_t k = (*next)++; k < jobs->size(); k = (*next)++) {
                (*jobs)[k]();
            }
        }));
    }
    return drawing;
}

} // namespace content
