#include "game/progress/CE_CarSkills.h"

#include "game/progress/C_dbText.h"

namespace {
// A record shorter than value,step,balance reads its missing numbers as 0.
std::string_view entry(const std::vector<std::string>& _db, size_t _index) {
    return _index < _db.size() ? std::string_view(_db[_index]) : std::string_view("0");
}
} // namespace

void CE_CarSkills::f_SetData(const std::vector<std::string>& _db) {
    m_valueNormal = C_dbText::f_ToFloat(entry(_db, 0));
    m_trainingStep = C_dbText::f_ToInt(entry(_db, 1));
    m_stepCountBalance = C_dbText::f_ToInt(entry(_db, 2));
}

float CE_CarSkills::f_GetValueNormal() {
    return m_valueNormal;
}

float CE_CarSkills::f_GetValueTrainingMax() {
    // In floating point: an edited record with huge numbers must not overflow an int.
    return m_valueNormal +
           static_cast<float>(m_trainingStep) * static_cast<float>(m_stepCountBalance);
}

bool CE_CarSkills::f_IsTraining() {
    return m_stepCountBalance > 0;
}

std::string CE_CarSkills::f_SkillTraining() {
    if (m_stepCountBalance > 0) {
        m_valueNormal += static_cast<float>(m_trainingStep);
        m_stepCountBalance -= 1;
    }
    return C_dbText::f_ToText(m_valueNormal) + "," + std::to_string(m_trainingStep) + "," +
           std::to_string(m_stepCountBalance);
}
