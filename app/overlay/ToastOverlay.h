#pragma once
// Toasts over the game: a line of text on a dark band near the bottom of the game area,
// one at a time in the order they came, each for its show time in game time: the long
// time for show time 1, the short time for any other.
#include "engine/base/Math.h"

#include <deque>
#include <string>

namespace engine {
class Letterbox;
class OverlayCanvas;
} // namespace engine

namespace app::overlay {

class ToastOverlay {
public:
    static constexpr int kLong = 1;
    static constexpr float kShortSeconds = 2.0f;
    static constexpr float kLongSeconds = 3.5f;

    static float secondsFor(int showTime);

    // `now` is the game time; the toast waits until those before it are done.
    void show(int showTime, std::string message, float now);
    // The message on screen at that game time; null when none. Drops the toasts whose
    // time is up.
    const std::string* visible(float now);

    // The band, in pixels of a game area of that size, origin top left.
    static engine::Rect band(float areaWidth, float areaHeight);
    void draw(engine::OverlayCanvas& canvas, const engine::Letterbox& box, float now);

private:
    struct Toast {
        std::string message;
        float seconds;
    };

    std::deque<Toast> m_toasts;
    float m_frontSince = 0; // game time the front toast appeared
};

} // namespace app::overlay
