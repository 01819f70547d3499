#pragma once
// Draws the race surroundings: the road surface of each look, as a texture that repeats
// vertically, and the roadside pieces of each look, seen from above.
#include "content/art/Painting.h"

namespace content {

class RoadPainter {
public:
    RoadPainter() = delete;

    static constexpr int kRoadWidth = 128;
    static constexpr int kRoadHeight = 256;

    // Look 0 grey country road with a grass median, 1 sandy desert road, 2 dark city
    // road with a kerbed median (others wrap round). The picture spans
    // Art::kRoadWorldWidth across; each of the two lanes is centred on one of the car's
    // side positions, between an edge line and a line along the median.
    static Painting road(int look);
    // Piece 0..3 of a look (others wrap round).
    static Painting scenery(int look, int piece);
};

} // namespace content
