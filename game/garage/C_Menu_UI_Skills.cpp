/*
 * Redraws the life icons and skill bars from the saved data of whichever car id is passed in.
 */
#include "game/garage/C_Menu_UI_Skills.h"

#include "engine/render/SpriteRenderer.h"
#include "game/garage/C_Menu_ProgressItem.h"
#include "game/progress/CE_CarSkills.h"
#include "game/progress/C_db.h"

#include <array>

void C_Menu_UI_Skills::f_Init() {
    mc_this = this;
}

void C_Menu_UI_Skills::f_SetData(int _idCar) {
    const int lives = C_db::f_GetHp(_idCar);
    for (size_t i = 0; i < mmh_spRenLifes.size(); ++i) {
        // With 2 lives and three icons, icons 0 and 1 are on and icon 2 is off.
        mmh_spRenLifes[i]->setSprite(static_cast<int>(i) < lives ? mp_lifeOn : mp_lifeOff);
    }
    // Must follow the CarSkill order, because the position in this array is cast to the skill.
    const std::array<C_Menu_ProgressItem*, C_Enums::kCarSkillCount> bars{mc_speedMax, mc_speedUp,
                                                                         mc_speedDown, mc_speedRot};
    for (size_t s = 0; s < bars.size(); ++s) {
        const auto skill = static_cast<C_Enums::CarSkill>(s);
        // The holder keeps one record at a time, so each bar is filled before the next load.
        CE_CarSkills::f_SetData(C_db::f_GetCarSkill(C_Enums::ToString(skill), _idCar));
        bars[s]->f_SetSkill(skill, CE_CarSkills::f_GetValueNormal(),
                            CE_CarSkills::f_GetValueTrainingMax());
    }
}
