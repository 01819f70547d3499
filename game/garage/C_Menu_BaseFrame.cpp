/*
 * Moves a pop-up frame between closed and open by scaling it, sliding it and dimming the
 * background in one shared pose. A derived frame begins a show with f_StartShow, which runs its
 * Show sequence, and a hide by handing a sequence to f_StartHide; f_AnimateShow and f_AnimateHide
 * supply the motion for both. The background and the curve belong to C_Menu_Frames, so its mc_this
 * must be set before a frame moves.
 */
#include "game/garage/C_Menu_BaseFrame.h"

#include "engine/base/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/garage/C_Menu_Frames.h"
#include "game/shell/C_Audio.h"
#include "game/shell/C_AudioIndex.h"

namespace {
constexpr float kFonAlphaOpen = 0.8f;

void setFonAlpha(float _alpha) {
    C_Menu_Frames::mc_this->mh_fon->setColor({0.0f, 0.0f, 0.0f, _alpha});
}
} // namespace

C_Menu_BaseFrame::~C_Menu_BaseFrame() {
    C_Menu_Frames::f_Forget(this);
}

void C_Menu_BaseFrame::f_Show(C_Enums::CarSkill _carSkill) {
    (void)_carSkill;
}

void C_Menu_BaseFrame::f_Show(int _idCar) {
    (void)_idCar;
}

void C_Menu_BaseFrame::f_FillData() {}

void C_Menu_BaseFrame::f_FillData(int _idCar) {
    (void)_idCar;
}

void C_Menu_BaseFrame::f_Hide() {}

void C_Menu_BaseFrame::f_Hide(bool _isBuyCar) {
    (void)_isBuyCar;
}

engine::Sequence C_Menu_BaseFrame::Hide() {
    co_await engine::NextFrame{};
}

engine::Sequence C_Menu_BaseFrame::Hide(bool _isBuyCar) {
    (void)_isBuyCar;
    co_await engine::NextFrame{};
}

void C_Menu_BaseFrame::Hide2() {}

void C_Menu_BaseFrame::Hide2(bool _isBuyCar) {
    (void)_isBuyCar;
}

void C_Menu_BaseFrame::f_BuyCristal() {}

void C_Menu_BaseFrame::f_Training() {}

void C_Menu_BaseFrame::f_FrameRefresh() {}

void C_Menu_BaseFrame::f_StartShow() {
    setFonAlpha(0.0f);
    mh_boxCollider_block->setEnabled(true);
    // Scale 0 is set before the frame is activated, so it cannot appear at full size ahead of the
    // first pose.
    mh_trans->setLocalScale({0.0f, 0.0f, 1.0f});
    gameObject().setActive(true);
    // Stopping first makes a running show begin again instead of carrying on.
    stopSequence("Show");
    startSequence("Show", Show());
    C_Audio::f_PlayOneShot(C_AudioIndex::kSoundShowFrame);
}

void C_Menu_BaseFrame::f_CloseAtOnce() {
    // Both sequences must stop before the closed pose is set, or their next step would overwrite
    // it.
    stopSequence("Show");
    stopSequence("Hide");
    mh_trans->setLocalScale({0.0f, 0.0f, 1.0f});
    setFonAlpha(0.0f);
    mh_boxCollider_block->setEnabled(false);
    m_status = C_Enums::FrameStatus::closed;
    gameObject().setActive(false);
}

void C_Menu_BaseFrame::f_StartHide(engine::Sequence _hide) {
    m_status = C_Enums::FrameStatus::closed;
    mh_boxCollider_block->setEnabled(true);
    stopSequence("Hide");
    startSequence("Hide", std::move(_hide));
    C_Audio::f_PlayOneShot(C_AudioIndex::kSoundShowFrame);
}

engine::Sequence C_Menu_BaseFrame::f_AnimateShow(Motion _motion) {
    float step = 0.0f;
    while (step < 1.0f) {
        step += engine::Clock::deltaTime() * _motion.m_rate;
        f_Pose(_motion, step);
        co_await engine::NextFrame{};
    }
    // The last step can pass 1, for example from 0.99 to 1.01, so the open pose is set exactly
    // here.
    mh_trans->setLocalScale({1.0f, 1.0f, 1.0f});
    f_SetY(_motion.m_yOpen);
    setFonAlpha(kFonAlphaOpen);
    mh_boxCollider_block->setEnabled(false);
    m_status = C_Enums::FrameStatus::open;
}

engine::Sequence C_Menu_BaseFrame::f_AnimateHide(Motion _motion, std::function<void()> _onClosed) {
    float step = 1.0f;
    while (step > 0.0f) {
        step -= engine::Clock::deltaTime() * _motion.m_rate;
        f_Pose(_motion, step);
        co_await engine::NextFrame{};
    }
    mh_trans->setLocalScale({0.0f, 0.0f, 1.0f});
    f_SetY(_motion.m_yClosed);
    setFonAlpha(0.0f);
    mh_boxCollider_block->setEnabled(false);
    // Called last, after the closed pose is complete, since the buy-car frame deactivates itself
    // in it.
    _onClosed();
}

void C_Menu_BaseFrame::f_Pose(const Motion& _motion, float _step) {
    const float v = C_Menu_Frames::mc_this->mac_show.evaluate(_step);
    mh_trans->setLocalScale({v, v, 1.0f});
    f_SetY(_motion.m_yBase + _motion.m_ySlope * v);
    // The dimming follows the step itself, not the curve: step 0.5 gives 0.4 whatever v is.
    setFonAlpha(kFonAlphaOpen * _step);
}

void C_Menu_BaseFrame::f_SetY(float _y) {
    engine::Vec3 position = mh_trans->localPosition();
    position.y = _y;
    mh_trans->setLocalPosition(position);
}
