/*
 * Loads one skill's saved record and shows it in the training frame; the texts depend on the skill
 * alone, the bar on the car's record as well.
 */
#include "game/garage/C_Menu_ProgressItemFrame.h"

#include "engine/render/TextLabel.h"
#include "game/garage/C_Menu_Cars.h"
#include "game/progress/CE_CarSkills.h"
#include "game/progress/C_db.h"

#include <array>

namespace {

struct SkillTexts {
    const char* name;
    const char* fullLength;
    const char* stepGain;
};

// In CarSkill order.
constexpr std::array<SkillTexts, C_Enums::kCarSkillCount> kTexts{{
    {"Speed", "250 km", "+5 km"},
    {"Speed up", "102 m/s", "+2 m/s"},
    {"Speed down", "254 m/s", "+4 m/s"},
    {"Speed rot", "100 %", "+1 %"},
}};

} // namespace

bool C_Menu_ProgressItemFrame::f_SetTextData(C_Enums::CarSkill _carSkill) {
    // Has to come first, as the bar values and the returned flag are read from this shared record,
    // which also stays loaded for the caller.
    CE_CarSkills::f_SetData(
        C_db::f_GetCarSkill(C_Enums::ToString(_carSkill), C_Menu_Cars::m_carPrevire));
    const SkillTexts& texts = kTexts[static_cast<size_t>(_carSkill)];
    mh_textStaticName->setText(texts.name);
    mh_textStatic->setText(texts.fullLength);
    mh_textvalueAdd->setText(texts.stepGain);
    f_SetSkill(_carSkill, CE_CarSkills::f_GetValueNormal(), CE_CarSkills::f_GetValueTrainingMax());
    return CE_CarSkills::f_IsTraining();
}
