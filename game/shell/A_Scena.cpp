/*
 * Default switching for screens, done through the component's own scene object.
 */
#include "game/shell/A_Scena.h"

#include "engine/core/GameObject.h"

A_Scena* A_Scena::f_ActiveOn() {
    gameObject().setActive(true);
    return this;
}

void A_Scena::f_ActiveOff() {
    gameObject().setActive(false);
}
