/*
 * Writes the taken-crystal counts of C_GameCar into the labels every frame, stopping at the
 * shorter list.
 */
#include "game/race/C_GameFinishCristals.h"

#include "engine/render/TextLabel.h"
#include "game/race/C_GameCar.h"

#include <string>

void C_GameFinishCristals::update() {
    const auto& taken = C_GameCar::mc_this->mm_takeCristal;
    for (size_t k = 0; k < mmh_text.size() && k < taken.size(); ++k) {
        mmh_text[k]->setText("+" + std::to_string(taken[k]));
    }
}
