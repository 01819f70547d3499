#pragma once
// A pop-up frame of the garage. Both frames grow in over the dimming background, are
// open between the end of their show and the start of their hide, and shrink out again;
// they share the animation and differ in their rate and slide.
#include "engine/core/Component.h"
#include "engine/core/Sequence.h"
#include "game/shell/C_Enums.h"

#include <functional>

namespace engine {
class BoxCollider;
class Transform;
} // namespace engine

class C_Menu_Button;

class C_Menu_BaseFrame : public engine::Component {
public:
    // How a frame moves: its step rate per second and its local y, which is
    // m_yBase + m_ySlope * v while animating (v: the container's curve at the step).
    struct Motion {
        float m_rate;
        float m_yBase;
        float m_ySlope;
        float m_yOpen;
        float m_yClosed;
    };

    // Designer-set: the frame's kind, the transform the animation scales and slides, the
    // collider that swallows touches while the frame moves, and the action button.
    C_Enums::FrameType me_frameType = C_Enums::FrameType::none;
    engine::Transform* mh_trans = nullptr;
    engine::BoxCollider* mh_boxCollider_block = nullptr;
    C_Menu_Button* mc_butBuyCristalORTraing = nullptr;

    C_Enums::FrameStatus m_status = C_Enums::FrameStatus::closed;

    // The container forgets a frame that goes away.
    ~C_Menu_BaseFrame() override;

    virtual void f_Init() = 0;
    virtual void f_Show(C_Enums::CarSkill _carSkill);
    virtual void f_Show(int _idCar);
    virtual void f_FillData();
    virtual void f_FillData(int _idCar);
    virtual engine::Sequence Show() = 0;
    virtual void f_Hide();
    virtual void f_Hide(bool _isBuyCar);
    virtual engine::Sequence Hide();
    virtual engine::Sequence Hide(bool _isBuyCar);
    virtual void Hide2();
    virtual void Hide2(bool _isBuyCar);
    virtual void f_BuyCristal();
    virtual void f_Training();
    virtual void f_FrameRefresh();

    // Closed without animation (the garage is being left).
    void f_CloseAtOnce();

protected:
    // The common end of a show: background clear, touches blocked, frame at scale 0 and
    // active, the show sequence (re)started and the frame sound.
    void f_StartShow();
    // The common hide: closed, touches blocked, the hide sequence (re)started, the sound.
    void f_StartHide(engine::Sequence _hide);

    engine::Sequence f_AnimateShow(Motion _motion);
    // Ends by calling _onClosed (the frame's Hide2).
    engine::Sequence f_AnimateHide(Motion _motion, std::function<void()> _onClosed);

private:
    void f_Pose(const Motion& _motion, float _step);
    void f_SetY(float _y);
};
