/*
 * Lets a road look return itself and switch its object off.
 */
#include "game/race/C_GameRoadType.h"

#include "engine/core/GameObject.h"

C_GameRoadType* C_GameRoadType::f_GetThis() {
    return this;
}

void C_GameRoadType::f_Hide() {
    gameObject().setActive(false);
}
