#pragma once
// The race's three bars (lives, green timer, blue timer) as the other race parts see
// them.
#include "engine/base/Math.h"
#include "engine/base/ProcessStatic.h"
#include "engine/core/Component.h"
#include "game/shell/C_Enums.h"

class C_GamePanelRed;
class C_GamePanelGreen;
class C_GamePanelBlue;

class C_GamePanel : public engine::Component {
public:
    static inline engine::ProcessStatic<C_GamePanel*> mc_this{nullptr};

    // Designer-set.
    C_GamePanelRed* mc_progressRed = nullptr;
    C_GamePanelGreen* mc_progressGreen = nullptr;
    C_GamePanelBlue* mc_progressBlue = nullptr;

    // Publishes the panel and keeps its placement as the placement at rest (camera
    // half-height 1).
    void f_Init();
    // Resets the red, green and blue bar, in this order.
    void f_Reset();
    // The lives of car _countHp.
    void f_SetHp(int _countHp);
    // A crash: one life less; returns the lives left.
    int f_Poke();
    // A diamond of _color: the blue or green timer runs.
    void f_SetFullProgress(C_Enums::CristalColor _color);
    // The stars that the lives left are worth.
    int f_GetLifeForStart() const;
    // Keeps the bars at one place and size on the screen as the race camera zooms: the
    // panel moves away from the view's centre (the race screen's origin) and grows in
    // proportion to the camera's size.
    void f_UpdatePanelPos(float _cameraSize);

private:
    engine::Vec3 m_posRest{};
    engine::Vec3 m_scaleRest{1.0f, 1.0f, 1.0f};
};
