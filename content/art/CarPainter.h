#pragma once
// Draws the top-down cars, front up: the fifteen player cars, each with its own body
// colour, body shape, stripes and roof number, and the fifteen bot cars (saloons, vans
// and trucks in everyday colours).
#include "content/art/Painting.h"

namespace content {

class CarPainter {
public:
    CarPainter() = delete;

    static constexpr int kWidth = 64;
    static constexpr int kPlayerLength = 116;

    // Number 0..14 (others wrap round).
    static Painting player(int number);
    // Index 0..14 (others wrap round); the length depends on the kind of vehicle.
    static Painting bot(int index);
};

} // namespace content
