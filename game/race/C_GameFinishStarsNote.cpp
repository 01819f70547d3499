/*
 * Rewrites the stars note when the lives or the stars change. Both shown values start at -1, so
 * the first update writes it even at zero lives.
 */
#include "game/race/C_GameFinishStarsNote.h"

#include "engine/render/TextLabel.h"
#include "game/race/C_GamePanel.h"
#include "game/race/C_GamePanelRed.h"
#include "game/shell/C_StarsText.h"

void C_GameFinishStarsNote::update() {
    const C_GamePanel& panel = *C_GamePanel::mc_this;
    const int lives = panel.mc_progressRed->m_stepCur;
    const int stars = panel.f_GetLifeForStart();
    if (lives == m_livesShown && stars == m_starsShown) {
        return;
    }
    m_livesShown = lives;
    m_starsShown = stars;
    mh_text->setText(C_StarsText::f_FinishNote(lives, stars));
}
