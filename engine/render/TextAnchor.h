#pragma once
// The nine anchor points of a box, row by row from the upper left: which point of a text
// lies on its object's position, or which screen edge something is pinned to.
namespace engine {

enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

} // namespace engine
