#pragma once
// The green race bar: the timer of the green diamond (sequence PullPovorot).
#include "game/race/A_GamePanelTimer.h"

class C_GamePanelGreen : public A_GamePanelTimer {
public:
    C_GamePanelGreen();
};
