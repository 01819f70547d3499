#pragma once
// A picture still to be painted: the size of its canvas, the colour the canvas starts
// with, and the drawing that fills it. The game's art hands these out, so that a picture
// is painted only when something first reads its pixels.
#include "content/art/Canvas.h"
#include "engine/base/Math.h"

#include <functional>

namespace content {

struct Painting {
    int width = 0;
    int height = 0;
    std::function<void(Canvas&)> paint;
    engine::Color fill{0, 0, 0, 0};

    // Paints a canvas of the picture's size.
    Canvas draw() const {
        Canvas canvas(width, height, fill);
        if (paint) {
            paint(canvas);
        }
        return canvas;
    }
};

} // namespace content
