#pragma once
// How a text is drawn by any backend: its line height, which point of its box sits on the
// given position, how its lines line up, its turn about that point and its colour.
#include "engine/base/Math.h"
#include "engine/render/TextAlignment.h"
#include "engine/render/TextAnchor.h"

namespace engine {

struct TextStyle {
    float fontSize = 0; // line height in pixels
    TextAnchor anchor = TextAnchor::MiddleCenter;
    TextAlignment alignment = TextAlignment::Center;
    float rotation = 0; // degrees, counter-clockwise
    Color color;

    // Centred on its position, lines centred, upright: a label's style.
    static TextStyle centred(float fontSize, Color color) {
        return {fontSize, TextAnchor::MiddleCenter, TextAlignment::Center, 0, color};
    }
};

} // namespace engine
