/*
 * Keeps toasts in a queue of which only the front one is visible, timed from m_frontSince. No
 * timer runs: draw() calls visible(), and that call drops the toasts whose time is up.
 */
#include "app/overlay/ToastOverlay.h"

#include "engine/render/Letterbox.h"
#include "engine/render/OverlayCanvas.h"

namespace app::overlay {
namespace {

constexpr engine::Color kBand{0.1f, 0.1f, 0.1f, 0.85f};
constexpr engine::Color kText{1, 1, 1, 1};
constexpr float kWidthShare = 0.9f;   // of the game area's width
constexpr float kHeightShare = 0.06f; // of its height
constexpr float kBottomShare = 0.14f; // from the bottom edge to the band's bottom
constexpr float kTextShare = 0.5f;    // of the band's height

} // namespace

float ToastOverlay::secondsFor(int showTime) {
    return showTime == kLong ? kLongSeconds : kShortSeconds;
}

void ToastOverlay::show(int showTime, std::string message, float now) {
    // Only a toast that finds the queue empty starts its time now; the others start when the one
    // before them ends.
    if (m_toasts.empty()) {
        m_frontSince = now;
    }
    m_toasts.push_back({std::move(message), secondsFor(showTime)});
}

const std::string* ToastOverlay::visible(float now) {
    while (!m_toasts.empty() && now >= m_frontSince + m_toasts.front().seconds) {
        // Advances by the show time rather than to `now`, so a late call shifts nothing: a 2
        // second toast up since 10 and checked at 12.5 hands over at 12, and a long one after it
        // ends at 15.5.
        m_frontSince += m_toasts.front().seconds;
        m_toasts.pop_front();
    }
    return m_toasts.empty() ? nullptr : &m_toasts.front().message;
}

engine::Rect ToastOverlay::band(float areaWidth, float areaHeight) {
    const float width = areaWidth * kWidthShare;
    const float height = areaHeight * kHeightShare;
    // In an area 1000 high the band is 60 high, with its top at 800 and its bottom at 860.
    return {(areaWidth - width) / 2, areaHeight * (1 - kBottomShare) - height, width, height};
}

void ToastOverlay::draw(engine::OverlayCanvas& canvas, const engine::Letterbox& box, float now) {
    const std::string* message = visible(now);
    if (!message) {
        return;
    }
    const engine::Rect rect =
        band(static_cast<float>(box.width()), static_cast<float>(box.height()));
    canvas.fillRect(rect, kBand);
    canvas.drawLabel(*message, {rect.x + rect.width / 2, rect.y + rect.height / 2},
                     engine::TextStyle::centred(rect.height * kTextShare, kText));
}

} // namespace app::overlay
