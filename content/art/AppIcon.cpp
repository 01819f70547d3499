/*
 * Paints the icon pixel by pixel at the size asked for. Each icon pixel is mapped back into the
 * garage backdrop and the car picture, both read with bilinear blending, and the car is laid over
 * the backdrop.
 */
#include "content/art/AppIcon.h"

#include "content/art/Art.h"
#include "engine/render/Sprite.h"

#include <algorithm>
#include <cmath>

namespace content {
namespace {

// The picture's colour at a point given in its pixels (bilinear, edges clamped).
engine::Color sample(const engine::Image& image, float x, float y) {
    // Pixel centres lie at half coordinates, so x = 2.5 is exactly pixel 2. Points outside take
    // the nearest edge pixel, so the car picture needs a clear border for the backdrop to show
    // around it.
    const float fx = std::clamp(x - 0.5f, 0.0f, static_cast<float>(image.width() - 1));
    const float fy = std::clamp(y - 0.5f, 0.0f, static_cast<float>(image.height() - 1));
    const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    const float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
    const auto mix = [](engine::Color a, engine::Color b, float t) {
        return engine::Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                             a.a + (b.a - a.a) * t};
    };
    return mix(mix(image.pixel(x0, y0), image.pixel(x0 + 1, y0), tx),
               mix(image.pixel(x0, y0 + 1), image.pixel(x0 + 1, y0 + 1), tx), ty);
}

engine::Color over(engine::Color below, engine::Color above) {
    const float a = above.a;
    return {below.r + (above.r - below.r) * a, below.g + (above.g - below.g) * a,
            below.b + (above.b - below.b) * a, 1};
}

} // namespace

std::unique_ptr<engine::Image> AppIcon::paint(int size, Kind kind) {
    // Both references outlive the temporary sprite pointers because Art keeps these sprites in its
    // caches until the process ends.
    const engine::Image& backdrop = *Art::menuBackground()->image;
    const engine::Image& car = *Art::car(0)->image;
    // The backdrop's upper square, where its gradient and stripes are.
    const float backdropScale = static_cast<float>(backdrop.width()) / static_cast<float>(size);
    // For a car of 0.2 by 0.36, a height of 0.62 puts the corners about 0.355 of the size from the
    // centre, within the 0.4 circle; 0.8 would put them at 0.458.
    const float carHeight = static_cast<float>(size) * (kind == Kind::maskable ? 0.62f : 0.8f);
    const float carScale = static_cast<float>(car.height()) / carHeight;
    const float carLeft =
        (static_cast<float>(size) - static_cast<float>(car.width()) / carScale) / 2;
    const float carTop = (static_cast<float>(size) - carHeight) / 2;
    auto icon = std::make_unique<engine::Image>(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            engine::Color colour = sample(backdrop, px * backdropScale, py * backdropScale);
            colour.a = 1;
            colour = over(colour, sample(car, (px - carLeft) * carScale, (py - carTop) * carScale));
            icon->setPixel(x, y, colour);
        }
    }
    return icon;
}

} // namespace content
