/*
 * Routes the race's calls to the three bars: lives go to the red one, diamonds to the green or
 * blue timer. It also rescales the panel against the camera zoom, which relies on f_Init having
 * recorded the resting placement first.
 */
#include "game/race/C_GamePanel.h"

#include "engine/base/Log.h"
#include "engine/core/Transform.h"
#include "game/race/C_GamePanelBlue.h"
#include "game/race/C_GamePanelGreen.h"
#include "game/race/C_GamePanelRed.h"

void C_GamePanel::f_Init() {
    mc_this = this;
    m_posRest = transform().localPosition();
    m_scaleRest = transform().localScale();
}

void C_GamePanel::f_Reset() {
    mc_progressRed->f_Reset();
    mc_progressGreen->f_Reset();
    mc_progressBlue->f_Reset();
}

void C_GamePanel::f_SetHp(int _countHp) {
    mc_progressRed->f_SetHp(_countHp);
}

int C_GamePanel::f_Poke() {
    return mc_progressRed->f_Change();
}

void C_GamePanel::f_SetFullProgress(C_Enums::CristalColor _color) {
    engine::Log::debug(C_Enums::ToString(_color));
    // A colour other than blue or green is logged but starts no timer.
    if (_color == C_Enums::CristalColor::blue) {
        mc_progressBlue->f_Add();
    } else if (_color == C_Enums::CristalColor::green) {
        mc_progressGreen->f_Add();
    }
}

int C_GamePanel::f_GetLifeForStart() const {
    return mc_progressRed->f_GetLifeForStart();
}

// Works from the resting values, never the current ones, so calls each frame do not add up: a
// resting x of 0.4 at size 2.5 gives 1.0. Depth z is left alone.
void C_GamePanel::f_UpdatePanelPos(float _cameraSize) {
    transform().setLocalPosition(
        {m_posRest.x * _cameraSize, m_posRest.y * _cameraSize, m_posRest.z});
    transform().setLocalScale(
        {m_scaleRest.x * _cameraSize, m_scaleRest.y * _cameraSize, m_scaleRest.z});
}
