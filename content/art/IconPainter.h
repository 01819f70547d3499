#pragma once
// Draws the round buttons: a glossy disc in the button's colour with a white icon or
// label, or the same in grey when the button is off.
#include "content/art/Art.h"
#include "content/art/Painting.h"

namespace content {

class IconPainter {
public:
    IconPainter() = delete;

    static constexpr int kSize = 64;

    static Painting button(Art::ButtonIcon icon, bool on);
    // The icon alone, white, centred on (cx, cy) within a square of `size` pixels.
    static void icon(Canvas& canvas, Art::ButtonIcon icon, float cx, float cy, float size);
};

} // namespace content
