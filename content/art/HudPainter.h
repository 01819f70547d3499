#pragma once
// Draws the race's small explaining pictures: the heart of the lives, the timer mark of a
// diamond bar, the crystals of the race's counter, the flag and the marker of the
// distance to the finish, and the fingers of the how-to-play hint (a tap, a hold).
#include "content/art/Painting.h"
#include "engine/base/Math.h"

namespace content {

class HudPainter {
public:
    HudPainter() = delete;

    // Pixels of one side of every picture here.
    static constexpr int kSize = 64;

    // A red heart, or a grey one for a life the car lacks.
    static Painting heart(bool on);
    // A diamond of the bar's colour inside a clock ring: the bar is a timer.
    static Painting timer(engine::Color color);
    // Three crystals in a heap: crystals of any colour.
    static Painting cristals();
    // A chequered flag on a pole.
    static Painting flag();
    // A round marker with a white rim.
    static Painting marker();
    // A finger over a ring: a short tap; a finger pressing a bar down: a hold.
    static Painting tap();
    static Painting hold();
};

} // namespace content
