/*
 * Differs from the other timer bar here only in its sequence name.
 */
#include "game/race/C_GamePanelBlue.h"

C_GamePanelBlue::C_GamePanelBlue() : A_GamePanelTimer("PullUp") {}
