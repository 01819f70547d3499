#pragma once
// Draws the crystals: one cut per colour (red a hexagon, green a rhombus, blue a round
// gem, yellow a triangle, purple a four-pointed star), so that the colours are told apart
// by their shape too. Each is faceted from its centre, lit from the upper left.
#include "content/art/Painting.h"
#include "game/shell/C_Enums.h"

namespace content {

class GemPainter {
public:
    GemPainter() = delete;

    static constexpr int kSize = 40;

    static Painting cristal(C_Enums::CristalColor color);
};

} // namespace content
