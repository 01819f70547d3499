#pragma once
// A skill bar item: two overlapping bars, the skill's current value and the highest
// value training can still reach, each scaled against the skill's full length, and the
// text "value/maximum".
#include "engine/core/Component.h"
#include "game/shell/C_Enums.h"

namespace engine {
class TextLabel;
class Transform;
} // namespace engine

class A_Menu_ProgressItem : public engine::Component {
public:
    // Full length of a bar per skill: the values car 14 reaches fully trained.
    static constexpr float m_speedMax = 250.0f;
    static constexpr float m_speedUp = 102.0f;
    static constexpr float m_speedDown = 254.0f;
    static constexpr float m_speedRot = 100.0f;

    // Designer-set: the current value's bar (its local x scale is the fill), the bar of
    // the trained maximum behind it, and the text.
    engine::Transform* mh_transValueMax = nullptr;
    engine::Transform* mh_transValueTraining = nullptr;
    engine::TextLabel* mh_textValueMax_Vs_ValueTraining = nullptr;

    // The two-value setters fill both bars and the text; the one-value setters only the
    // current value's bar.
    virtual void f_SetSpeedMax(float _valueNormal, float _valueTrainingMax);
    virtual void f_SetSpeedMax(float _valueNormal);
    virtual void f_SetSpeedUp(float _valueNormal, float _valueTrainingMax);
    virtual void f_SetSpeedUp(float _valueNormal);
    virtual void f_SetSpeedDown(float _valueNormal, float _valueTrainingMax);
    virtual void f_SetSpeedDown(float _valueNormal);
    virtual void f_SetSpeedRot(float _valueNormal, float _valueTrainingMax);
    virtual void f_SetSpeedRot(float _valueNormal);

    // The two-value setter of that skill.
    void f_SetSkill(C_Enums::CarSkill _carSkill, float _valueNormal, float _valueTrainingMax);

private:
    void f_SetBars(float _fullLength, float _valueNormal, float _valueTrainingMax);
    void f_SetBar(float _fullLength, float _valueNormal);
};
