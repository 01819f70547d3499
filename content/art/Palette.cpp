/*
 * Looks up crystal colours and derives shades by plain arithmetic on the channels, without
 * clamping the results.
 */
#include "content/art/Palette.h"

#include <array>

namespace content {

engine::Color Palette::cristal(C_Enums::CristalColor color) {
    static constexpr std::array<engine::Color, C_Enums::kCristalColorCount> kCristals{{
        {0.93f, 0.16f, 0.2f, 1}, // red
        {0.18f, 0.85f, 0.3f, 1}, // green
        {0.14f, 0.62f, 1.0f, 1}, // blue
        {1.0f, 0.86f, 0.1f, 1},  // yellow
        {0.7f, 0.25f, 0.95f, 1}, // purple
    }};
    // The rows must keep the enum's order. A value outside the table, even a negative one, which
    // turns into a huge index, gives red.
    const auto index = static_cast<size_t>(color);
    return index < kCristals.size() ? kCristals[index] : kCristals[0];
}

engine::Color Palette::darker(engine::Color color, float amount) {
    const float k = 1.0f - amount;
    return {color.r * k, color.g * k, color.b * k, color.a};
}

engine::Color Palette::lighter(engine::Color color, float amount) {
    // Moves each channel towards white: 0.2 with amount 0.5 becomes 0.6.
    return {color.r + (1 - color.r) * amount, color.g + (1 - color.g) * amount,
            color.b + (1 - color.b) * amount, color.a};
}

engine::Color Palette::withAlpha(engine::Color color, float alpha) {
    return {color.r, color.g, color.b, alpha};
}

} // namespace content
