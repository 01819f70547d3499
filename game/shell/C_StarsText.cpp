/*
 * Builds short English phrases from counts, with the singular for exactly 1 and the plural for any
 * other number, 0 included.
 */
#include "game/shell/C_StarsText.h"

#include <string_view>

namespace {

// Lives at or above this win all three stars.
constexpr int kLivesForAllStars = 3;

std::string f_Count(int _count, std::string_view _one, std::string_view _many) {
    return std::to_string(_count) + " " + std::string(_count == 1 ? _one : _many);
}

} // namespace

std::string C_StarsText::f_Lives(int _count) {
    return f_Count(_count, "life", "lives");
}

std::string C_StarsText::f_Stars(int _count) {
    return f_Count(_count, "star", "stars");
}

std::string C_StarsText::f_FinishNote(int _lives, int _stars) {
    return f_Lives(_lives) + " left: " + f_Stars(_stars);
}

std::string C_StarsText::f_GarageNote(int _lives) {
    // Both ends give no note. In between, the lives are also the star limit: 2 gives "2 lives:"
    // above "2 stars at most".
    if (_lives >= kLivesForAllStars || _lives < 1) {
        return {};
    }
    return f_Lives(_lives) + ":\n" + f_Stars(_lives) + " at most";
}
