/*
 * Sells training steps for one skill of the displayed car. Opening the frame stores the skill, its
 * price and the paying colour in static fields, and f_FillData derives the visible content from
 * them and the saved data, so it runs again after each purchase. A press is handled either by
 * f_Training, which pays and trains, or by f_TrainingRefused, which only shows the shortfall.
 * Skill records are read through CE_CarSkills, a shared static holder that has to be loaded with
 * f_SetData before it is queried.
 */
#include "game/garage/C_Menu_FrameSkiilTraining.h"

#include "engine/base/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "game/garage/CE_TrainingPrice.h"
#include "game/garage/C_Menu_Button.h"
#include "game/garage/C_Menu_Cars.h"
#include "game/garage/C_Menu_Frames.h"
#include "game/garage/C_Menu_ProgressItemFrame.h"
#include "game/garage/C_Menu_UI_Skills.h"
#include "game/progress/CE_CarSkills.h"
#include "game/progress/C_db.h"
#include "game/shell/C_Audio.h"
#include "game/shell/C_AudioIndex.h"

#include <array>
#include <cmath>
#include <string>

namespace {

// The heights belong together: 0.69 - 0.34 = 0.35, so m_yBase plus m_ySlope gives m_yOpen, while
// m_yClosed equals m_yBase.
constexpr C_Menu_BaseFrame::Motion kMotion{
    .m_rate = 1.44f, .m_yBase = 0.69f, .m_ySlope = -0.34f, .m_yOpen = 0.35f, .m_yClosed = 0.69f};
constexpr float kShowStartY = 0.377f;

constexpr engine::Color kShort{0.5f, 0.5f, 0.5f, 1.0f};
// A dark red that reads on the frame's cream.
constexpr engine::Color kMissing{0.72f, 0.0f, 0.0f, 1.0f};
constexpr float kRefuseSeconds = 0.45f;
// Three full swings in 0.45 s make each one last 0.15 s.
constexpr float kRefuseSwings = 3.0f;
constexpr float kRefuseReach = 0.03f;
constexpr float kPi = 3.14159265f;
// The colour of the "held / price" text per paying colour, in CristalColor order.
constexpr std::array<engine::Color, C_Enums::kCristalColorCount> kCristalTint{{
    {1.0f, 0.0f, 0.0f, 1.0f},
    {0.0f, 1.0f, 0.0f, 1.0f},
    {0.0f, 0.843f, 0.921f, 1.0f},
    {1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f},
    {0.73f, 0.0f, 1.0f, 1.0f},
}};

std::string_view skillKey(C_Enums::CarSkill _carSkill) {
    return C_Enums::ToString(_carSkill);
}

} // namespace

void C_Menu_FrameSkiilTraining::f_Init() {
    mc_this = this;
    m_status = C_Enums::FrameStatus::closed;
    // Read once, before any shake has moved the row; f_FillData and Refuse both put the row back
    // here.
    m_cristalNeedRest = mh_transCristalNeed->localPosition();
    gameObject().setActive(false);
}

void C_Menu_FrameSkiilTraining::f_Show(C_Enums::CarSkill _carSkill) {
    // While the status is not open, a background tap and f_TrainingRefused have no effect on this
    // frame.
    m_status = C_Enums::FrameStatus::closed;
    m_carSkill = _carSkill;
    C_Menu_Frames::mc_this->f_Show(this);
    // The price is looked up only here, so each step bought while the frame stays open costs the
    // same amount.
    const CE_TrainingPrice price = CE_TrainingPrice::f_Get(C_Menu_Cars::m_carPrevire, _carSkill);
    m_needCountCristal = price.m_needCountCristal;
    m_cristalColorActive = static_cast<int>(price.me_cristalColor);
    // Needs the skill, price and colour stored above.
    f_FillData();
    engine::Vec3 position = mh_trans->localPosition();
    position.y = kShowStartY;
    mh_trans->setLocalPosition(position);
    f_StartShow();
}

// Holding 7 at a price of 5 shows "7 / 5" in the crystal's colour and gives the button the
// training value; holding 3 shows "3 / 5" in grey and gives it the miss value.
void C_Menu_FrameSkiilTraining::f_FillData() {
    const int count = C_db::f_GetCristalCount(f_GetCristalColorActive());
    const bool isEnough = count >= m_needCountCristal;
    mh_textCristalNeed->setText(std::to_string(count) + " / " + std::to_string(m_needCountCristal));
    mc_butBuyCristalORTraing->f_SetNewButValue(isEnough ? C_Enums::ButtonMenu::training
                                                        : C_Enums::ButtonMenu::miss);
    // This call also fills the bar and the labels; its result picks the button's picture,
    // independently of the crystals held.
    const bool isTraining = mc_progreessItemFrame->f_SetTextData(m_carSkill);
    mc_butBuyCristalORTraing->f_SetNewButImage(isTraining,
                                               isTraining ? mp_butTrainingOn : mp_butTrainingOff);
    const auto colorIndex = static_cast<size_t>(m_cristalColorActive);
    mh_spRenCristal->setSprite(mmp_spriteCristal[colorIndex]);
    mh_textCristalNeed->setColor(isEnough ? kCristalTint[colorIndex] : kShort);
    mh_spRenSkill->setSprite(mmp_spriteSkill[static_cast<size_t>(m_carSkill.value())]);
    mh_textCristalMissing->setText("");
    // Stopped before the row is put back, as a running shake would move it again on its next
    // frame.
    stopSequence("Refuse");
    mh_transCristalNeed->setLocalPosition(m_cristalNeedRest);
}

void C_Menu_FrameSkiilTraining::f_TrainingRefused() {
    const int missing = m_needCountCristal - C_db::f_GetCristalCount(f_GetCristalColorActive());
    // Another skill may be the one loaded last, for example by the garage panel, so the record is
    // loaded again before f_IsTraining.
    CE_CarSkills::f_SetData(C_db::f_GetCarSkill(skillKey(m_carSkill), C_Menu_Cars::m_carPrevire));
    if (m_status != C_Enums::FrameStatus::open || missing <= 0 || !CE_CarSkills::f_IsTraining()) {
        return;
    }
    mh_textCristalMissing->setText(std::to_string(missing) + " more needed");
    mh_textCristalMissing->setColor(kMissing);
    C_Audio::f_PlayOneShot(C_AudioIndex::kSoundLetter);
    // A repeated press restarts the shake, so two sequences never move the row at once.
    stopSequence("Refuse");
    startSequence("Refuse", Refuse());
}

// The price row swings sideways and settles where it was.
engine::Sequence C_Menu_FrameSkiilTraining::Refuse() {
    const engine::Vec3 rest = m_cristalNeedRest;
    for (float time = 0.0f; time < kRefuseSeconds; time += engine::Clock::deltaTime()) {
        const float step = time / kRefuseSeconds;
        // The factor (1 - step) lets the swing die away. At 0.0375 s step is 1/12, the sine is 1
        // and the swing 11/12, which moves the row by 0.0275.
        const float swing = std::sin(step * kRefuseSwings * 2.0f * kPi) * (1.0f - step);
        mh_transCristalNeed->setLocalPosition({rest.x + swing * kRefuseReach, rest.y, rest.z});
        co_await engine::NextFrame{};
    }
    // The last frame of the loop seldom lands on a zero offset, so the rest position is set
    // explicitly.
    mh_transCristalNeed->setLocalPosition(rest);
}

engine::Sequence C_Menu_FrameSkiilTraining::Show() {
    return f_AnimateShow(kMotion);
}

void C_Menu_FrameSkiilTraining::f_Hide() {
    m_status = C_Enums::FrameStatus::closed;
    C_Menu_UI_Skills::mc_this->f_SetData(C_Menu_Cars::m_carPrevire);
    f_StartHide(Hide());
}

engine::Sequence C_Menu_FrameSkiilTraining::Hide() {
    // Hide2 is handed over as the closing step of the animation, so the objects stay active while
    // it plays.
    return f_AnimateHide(kMotion, [this] { Hide2(); });
}

void C_Menu_FrameSkiilTraining::Hide2() {
    gameObject().setActive(false);
    m_status = C_Enums::FrameStatus::closed;
    C_Menu_Frames::mc_this->f_HideFrames();
}

void C_Menu_FrameSkiilTraining::f_Training() {
    if (!mc_butBuyCristalORTraing->f_IsClickEventOK()) {
        return;
    }
    const int idCar = C_Menu_Cars::m_carPrevire;
    C_db::f_SpendCristalCount(f_GetCristalColorActive(), m_needCountCristal);
    // f_SkillTraining works on the record loaded last, so this load has to come just before it,
    // with the same skill and car as the save.
    CE_CarSkills::f_SetData(C_db::f_GetCarSkill(skillKey(m_carSkill), idCar));
    C_db::f_CarSkillTraining(skillKey(m_carSkill), idCar, CE_CarSkills::f_SkillTraining());
    // Recounts after the payment: 12 crystals at a price of 5 now read "7 / 5", and after another
    // step "2 / 5" with the miss value.
    f_FillData();
}
