/*
 * Checks the displayed car every frame but reads its lives and rewrites the note only when the car
 * changes.
 */
#include "game/garage/C_Menu_LivesNote.h"

#include "engine/render/TextLabel.h"
#include "game/garage/C_Menu_Cars.h"
#include "game/progress/C_db.h"
#include "game/shell/C_StarsText.h"

void C_Menu_LivesNote::update() {
    if (m_carShown != C_Menu_Cars::m_carPrevire) {
        m_carShown = C_Menu_Cars::m_carPrevire;
        mh_text->setText(C_StarsText::f_GarageNote(C_db::f_GetHp(m_carShown)));
    }
}
