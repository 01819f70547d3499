#include "game/race/C_GameFinishStarsNote.h"

#include "engine/render/TextLabel.h"
#include "game/race/C_GamePanel.h"
#include "game/race/C_GamePanelRed.h"
#include "game/shell/C_StarsText.h"

void C_GameFinishStarsNote::update() {
    const C_GamePanel& panel = *C_GamePanel::mc_this;
    mh_text->setText(
        C_StarsText::f_FinishNote(panel.mc_progressRed->m_stepCur, panel.f_GetLifeForStart()));
}
