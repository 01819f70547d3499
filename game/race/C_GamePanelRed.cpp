/*
 * Holds the count of lives, read per car from C_db, and draws it as the bar's x scale.
 */
#include "game/race/C_GamePanelRed.h"

#include "engine/core/Transform.h"
#include "game/garage/C_Menu_Cars.h"
#include "game/progress/C_db.h"

void C_GamePanelRed::f_Reset() {
    m_stepMax = 5;
    m_stepCur = C_db::f_GetHp(C_Menu_Cars::m_carActive);
    f_ShowValue();
}

int C_GamePanelRed::f_Change() {
    // At zero the count stays put and nothing is redrawn.
    if (m_stepCur <= 0) {
        return m_stepCur;
    }
    m_stepCur -= 1;
    f_ShowValue();
    return m_stepCur;
}

void C_GamePanelRed::f_SetHp(int _countHp) {
    m_stepCur = C_db::f_GetHp(_countHp);
}

int C_GamePanelRed::f_GetLifeForStart() const {
    if (m_stepCur >= 3) {
        return 3;
    }
    return m_stepCur == 2 ? 2 : 1;
}

void C_GamePanelRed::f_ShowValue() {
    engine::Vec3 scale = mh_value->localScale();
    // The casts keep the fraction: 3 of 5 gives 0.6, where integer division would give 0.
    scale.x = static_cast<float>(m_stepCur) / static_cast<float>(m_stepMax);
    mh_value->setLocalScale(scale);
}
