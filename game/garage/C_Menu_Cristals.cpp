/*
 * Rewrites each label from the progress store on every update, using the label's position as the
 * colour value.
 */
#include "game/garage/C_Menu_Cristals.h"

#include "engine/render/TextLabel.h"
#include "game/progress/C_db.h"
#include "game/shell/C_Enums.h"

#include <string>

void C_Menu_Cristals::update() {
    for (size_t k = 0; k < mmh_text.size(); ++k) {
        const auto color = static_cast<C_Enums::CristalColor>(k);
        mmh_text[k]->setText(std::to_string(C_db::f_GetCristalCount(color)));
    }
}
