#pragma once
// The blue race bar: the timer of the blue diamond (sequence PullUp).
#include "game/race/A_GamePanelTimer.h"

class C_GamePanelBlue : public A_GamePanelTimer {
public:
    C_GamePanelBlue();
};
