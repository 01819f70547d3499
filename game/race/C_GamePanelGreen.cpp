/*
 * Supplies the timer base with the sequence name for this bar.
 */
#include "game/race/C_GamePanelGreen.h"

C_GamePanelGreen::C_GamePanelGreen() : A_GamePanelTimer("PullPovorot") {}
