/*
 * Polls the race status and the pause each frame and shows or hides both labels together.
 */
#include "game/race/C_GameStartHint.h"

#include "engine/render/TextLabel.h"
#include "game/levels/C_LevelItem.h"
#include "game/race/C_Game.h"
#include "game/race/C_GamePause.h"

#include <string>

bool C_GameStartHint::f_IsShown() {
    return C_Game::me_statusGame == C_Enums::StatusGame::wait && !C_GamePause::m_isPause;
}

void C_GameStartHint::update() {
    const bool shown = f_IsShown();
    mh_text->setEnabled(shown);
    mh_level->setEnabled(shown);
    // The text is rebuilt only when the level changes; the initial -1 differs from every index
    // from 0 up. Index 6 reads "LEVEL 7".
    if (m_levelShown != C_LevelItem::m_levelSelected) {
        m_levelShown = C_LevelItem::m_levelSelected;
        mh_level->setText("LEVEL " + std::to_string(m_levelShown + 1));
    }
}
