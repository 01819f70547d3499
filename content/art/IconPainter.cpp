#include "content/art/IconPainter.h"

#include "content/art/Palette.h"

#include <array>
#include <cmath>

namespace content {
namespace {

using engine::Color;
using Icon = Art::ButtonIcon;

constexpr float kPi = 3.14159265f;
constexpr Color kInk = Palette::kWhite;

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
    case Icon::rate:
        return Palette::kGold;
    default:
        return Palette::kButtonBlue;
    }
}

void arrowHead(Canvas& c, float tipX, float cy, float s, float direction) {
    c.fillTriangle({tipX, cy}, {tipX - direction * s * 0.5f, cy - s * 0.45f},
                   {tipX - direction * s * 0.5f, cy + s * 0.45f}, kInk);
}

void starShape(Canvas& c, float cx, float cy, float outer, Color color) {
    std::array<engine::Vec2, 10> points{};
    for (size_t i = 0; i < points.size(); ++i) {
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
        return std::abs(std::sqrt(ex * ex + ey * ey) - 1.0f) * r * 0.5f - 1.2f;
    });
}

void restartArrow(Canvas& c, float cx, float cy, float s) {
    const float r = s * 0.34f;
    c.fillShape(cx - r - 3, cy - r - 3, cx + r + 3, cy + r + 3, kInk, [=](float px, float py) {
        const float dx = px - cx;
        const float dy = py - cy;
        const float ring = std::abs(std::sqrt(dx * dx + dy * dy) - r) - 2.5f;
        // Leave the upper right quarter open for the arrow head.
        return (dx > 0 && dy < 0) ? std::max(ring, 1.0f) : ring;
    });
    c.fillTriangle({cx, cy - r - 8}, {cx, cy - r + 8}, {cx + 10, cy - r}, kInk);
}

} // namespace

void IconPainter::icon(Canvas& c, Icon icon, float cx, float cy, float s) {
    const float h = s / 2;
    switch (icon) {
    case Icon::play:
        c.fillTriangle({cx - h * 0.55f, cy - h * 0.7f}, {cx - h * 0.55f, cy + h * 0.7f},
                       {cx + h * 0.75f, cy}, kInk);
        break;
    case Icon::buy:
    case Icon::buyCristal:
        c.text("BUY", cx, cy, s / 20, kInk);
        break;
    case Icon::training:
        c.text("+1", cx, cy, s / 14, kInk);
        break;
    case Icon::jump:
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
        c.line(cx - h * 0.3f, cy, cx + h * 0.6f, cy, s * 0.14f, kInk);
        arrowHead(c, cx - h * 0.7f, cy, s * 0.6f, -1);
        break;
    case Icon::rate:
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
        for (float dy : {-0.45f, 0.0f, 0.45f}) {
            c.fillRoundRect(cx - h * 0.6f, cy + dy * h - 3, cx + h * 0.6f, cy + dy * h + 3, 3,
                            kInk);
        }
        break;
    case Icon::restart:
        restartArrow(c, cx, cy, s);
        break;
    case Icon::pause:
        c.fillRoundRect(cx - h * 0.55f, cy - h * 0.65f, cx - h * 0.15f, cy + h * 0.65f, 2, kInk);
        c.fillRoundRect(cx + h * 0.15f, cy - h * 0.65f, cx + h * 0.55f, cy + h * 0.65f, 2, kInk);
        break;
    case Icon::levels:
        for (float dx : {-1.0f, 1.0f}) {
            for (float dy : {-1.0f, 1.0f}) {
                const float x = cx + dx * h * 0.33f;
                const float y = cy + dy * h * 0.33f;
                c.fillRoundRect(x - h * 0.26f, y - h * 0.26f, x + h * 0.26f, y + h * 0.26f, 2,
                                kInk);
            }
        }
        break;
    }
}

Painting IconPainter::button(Icon icon, bool on) {
    constexpr float kCentre = kSize / 2.0f;
    return Painting{kSize, kSize, [=](Canvas& c) {
                        const Color base = on ? buttonColor(icon) : Palette::kButtonGrey;
                        c.fillCircle(kCentre + 1.5f, kCentre + 2.5f, kCentre - 2, Palette::kShadow);
                        c.fillCircle(kCentre, kCentre, kCentre - 2, Palette::darker(base, 0.35f));
                        c.fillCircle(kCentre, kCentre - 1, kCentre - 5, base);
                        c.fillEllipse(kCentre, kCentre - 13, kCentre - 13, 9,
                                      Palette::withAlpha(Palette::kWhite, 0.3f));
                        IconPainter::icon(c, icon, kCentre, kCentre, kSize * 0.55f);
                    }};
}

} // namespace content
