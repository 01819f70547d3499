#pragma once
// The skill-training frame: one skill of the car on display with its bar, the crystals
// of the paying colour held against the price of one step, and the training button.
// Each training pays one step and refreshes the frame, which stays open; the garage's
// bars follow when the frame starts to close.
#include "engine/base/Math.h"
#include "engine/base/ProcessStatic.h"
#include "game/garage/C_Menu_BaseFrame.h"

#include <memory>
#include <vector>

namespace engine {
class SpriteRenderer;
class TextLabel;
class Transform;
struct Sprite;
} // namespace engine

class C_Menu_ProgressItemFrame;

class C_Menu_FrameSkiilTraining : public C_Menu_BaseFrame {
public:
    using SpriteRef = std::shared_ptr<const engine::Sprite>;

    static inline engine::ProcessStatic<C_Menu_FrameSkiilTraining*> mc_this{nullptr};

    // Designer-set: the training button's pictures while steps are left and once the skill
    // is fully trained, the bar item, the "held / price" label, the icon of the paying
    // colour and one crystal icon per colour in colour order.
    SpriteRef mp_butTrainingOn;
    SpriteRef mp_butTrainingOff;
    C_Menu_ProgressItemFrame* mc_progreessItemFrame = nullptr;
    engine::TextLabel* mh_textCristalNeed = nullptr;
    engine::SpriteRenderer* mh_spRenCristal = nullptr;
    std::vector<SpriteRef> mmp_spriteCristal;
    // Designer-set: the skill's icon and one icon per skill in skill order, the row of the
    // price that shakes when a training is refused, and the label that then says how many
    // crystals are missing.
    engine::SpriteRenderer* mh_spRenSkill = nullptr;
    std::vector<SpriteRef> mmp_spriteSkill;
    engine::Transform* mh_transCristalNeed = nullptr;
    engine::TextLabel* mh_textCristalMissing = nullptr;

    using C_Menu_BaseFrame::f_FillData;
    using C_Menu_BaseFrame::f_Hide;
    using C_Menu_BaseFrame::f_Show;
    using C_Menu_BaseFrame::Hide;
    using C_Menu_BaseFrame::Hide2;

    void f_Init() override;
    void f_Show(C_Enums::CarSkill _carSkill) override;
    void f_FillData() override;
    engine::Sequence Show() override;
    void f_Hide() override;
    engine::Sequence Hide() override;
    void Hide2() override;
    // Pays one step and trains the skill, when the button allows it.
    void f_Training() override;
    // The training button was pressed without enough crystals for a skill that can still
    // be trained: the price shakes, a sound plays and the missing count shows in red.
    void f_TrainingRefused();
    engine::Sequence Refuse();

private:
    static C_Enums::CristalColor f_GetCristalColorActive() {
        return static_cast<C_Enums::CristalColor>(m_cristalColorActive.value());
    }

    // Where the price row rests between shakes.
    engine::Vec3 m_cristalNeedRest{};

    static inline engine::ProcessStatic<C_Enums::CarSkill> m_carSkill{C_Enums::CarSkill::normal};
    static inline engine::ProcessStatic<int> m_cristalColorActive{0};
    static inline engine::ProcessStatic<int> m_needCountCristal{0};
};
