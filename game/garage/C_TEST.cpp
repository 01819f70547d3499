/*
 * A minimal frame whose Show ends after waiting one frame.
 */
#include "game/garage/C_TEST.h"

void C_TEST::f_Init() {}

engine::Sequence C_TEST::Show() {
    co_await engine::NextFrame{};
}
