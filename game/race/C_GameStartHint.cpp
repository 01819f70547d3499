#include "game/race/C_GameStartHint.h"

#include "engine/render/TextLabel.h"
#include "game/race/C_Game.h"

void C_GameStartHint::update() {
    mh_text->setEnabled(C_Game::me_statusGame == C_Enums::StatusGame::wait);
}
