#pragma once
// Draws the round buttons: a glossy disc in the button's colour with a white icon or
// label (labels outlined, so they read on any disc), or the same in grey when the button
// is off; a switched-off sound also gets a slash. Also the skills' icons and the marks of
// enough and too few crystals.
#include "content/art/Art.h"
#include "content/art/Painting.h"

namespace content {

class IconPainter {
public:
    IconPainter() = delete;

    static constexpr int kSize = 64;

    static Painting button(Art::ButtonIcon icon, bool on);
    // A skill's icon, white on a dark disc: a speedometer (top speed), a rising arrow
    // (acceleration), a falling arrow against a bar (braking), arrows both ways (side change).
    static Painting skill(C_Enums::CarSkill skill);
    // A white disc with a dark tick (enough) or cross (too few), for tinting.
    static Painting mark(bool enough);
    // The icon alone, white, centred on (cx, cy) within a square of `size` pixels.
    static void icon(Canvas& canvas, Art::ButtonIcon icon, float cx, float cy, float size);
};

} // namespace content
