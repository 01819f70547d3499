/*
 * Switches one preview's object on and off and clears the carousel's pointer to it on destruction.
 */
#include "game/garage/C_Menu_CarPreview.h"

#include "engine/core/GameObject.h"
#include "game/garage/C_Menu_Cars.h"

C_Menu_CarPreview::~C_Menu_CarPreview() {
    // A pointer to another preview must stay untouched.
    if (C_Menu_Cars::mc_carActive == this) {
        C_Menu_Cars::mc_carActive = nullptr;
    }
}

void C_Menu_CarPreview::f_Init() {
    f_Hide();
}

void C_Menu_CarPreview::f_Show() {
    gameObject().setActive(true);
}

void C_Menu_CarPreview::f_Hide() {
    gameObject().setActive(false);
}
