#pragma once
// The rule of one car skill record "value,step,balance": its value, its trained
// maximum, and one training step that yields the record text to store back. Holds one
// loaded record at a time, shared by all callers.
#include "engine/base/ProcessStatic.h"

#include <string>
#include <vector>

class CE_CarSkills {
public:
    CE_CarSkills() = delete;

    static inline engine::ProcessStatic<float> m_valueNormal{0.0f};
    static inline engine::ProcessStatic<int> m_trainingStep{0};
    static inline engine::ProcessStatic<int> m_stepCountBalance{0};

    // Loads a record already split at "," (as C_db::f_GetCarSkill returns it).
    static void f_SetData(const std::vector<std::string>& _db);
    static float f_GetValueNormal();
    // value + step x balance: the same through all trainings of a record.
    static float f_GetValueTrainingMax();
    static bool f_IsTraining();
    // One training step (when any is left) and the record text to store.
    static std::string f_SkillTraining();
};
