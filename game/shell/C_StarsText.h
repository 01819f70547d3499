#pragma once
// The texts that tell the player what a race's stars are: the lives left at the finish.
#include <string>

class C_StarsText {
public:
    C_StarsText() = delete;

    // "1 life", "3 lives".
    static std::string f_Lives(int _count);
    // "1 star", "3 stars".
    static std::string f_Stars(int _count);
    // The finish screen's line, e.g. "3 lives left: 3 stars".
    static std::string f_FinishNote(int _lives, int _stars);
    // The garage's note on a car that cannot win all three stars, on two lines, e.g.
    // "1 life:" and "1 star at most"; empty for a car with three lives or more.
    static std::string f_GarageNote(int _lives);
};
