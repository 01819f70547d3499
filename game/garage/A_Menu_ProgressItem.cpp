/*
 * Shows a skill's progress by setting the local x scale of a bar to the value divided by the
 * skill's full length. The named setters only choose the length and pass on to f_SetBars, which
 * updates both bars and the text, or to f_SetBar, which updates the first bar alone. The
 * designer-set pointers must be in place before a setter is called.
 */
#include "game/garage/A_Menu_ProgressItem.h"

#include "engine/core/Transform.h"
#include "engine/render/TextLabel.h"
#include "game/progress/C_dbText.h"

namespace {
void setScaleX(engine::Transform& _trans, float _x) {
    // The whole scale is read back first so that y and z keep their values.
    engine::Vec3 scale = _trans.localScale();
    scale.x = _x;
    _trans.setLocalScale(scale);
}
} // namespace

void A_Menu_ProgressItem::f_SetSpeedMax(float _valueNormal, float _valueTrainingMax) {
    f_SetBars(m_speedMax, _valueNormal, _valueTrainingMax);
}

void A_Menu_ProgressItem::f_SetSpeedMax(float _valueNormal) {
    f_SetBar(m_speedMax, _valueNormal);
}

void A_Menu_ProgressItem::f_SetSpeedUp(float _valueNormal, float _valueTrainingMax) {
    f_SetBars(m_speedUp, _valueNormal, _valueTrainingMax);
}

void A_Menu_ProgressItem::f_SetSpeedUp(float _valueNormal) {
    f_SetBar(m_speedUp, _valueNormal);
}

void A_Menu_ProgressItem::f_SetSpeedDown(float _valueNormal, float _valueTrainingMax) {
    f_SetBars(m_speedDown, _valueNormal, _valueTrainingMax);
}

void A_Menu_ProgressItem::f_SetSpeedDown(float _valueNormal) {
    f_SetBar(m_speedDown, _valueNormal);
}

void A_Menu_ProgressItem::f_SetSpeedRot(float _valueNormal, float _valueTrainingMax) {
    f_SetBars(m_speedRot, _valueNormal, _valueTrainingMax);
}

void A_Menu_ProgressItem::f_SetSpeedRot(float _valueNormal) {
    f_SetBar(m_speedRot, _valueNormal);
}

void A_Menu_ProgressItem::f_SetSkill(C_Enums::CarSkill _carSkill, float _valueNormal,
                                     float _valueTrainingMax) {
    // Goes through the virtual setters, so an override of one takes effect here too; a value
    // outside the four cases changes nothing.
    switch (_carSkill) {
    case C_Enums::CarSkill::normal:
        f_SetSpeedMax(_valueNormal, _valueTrainingMax);
        break;
    case C_Enums::CarSkill::up:
        f_SetSpeedUp(_valueNormal, _valueTrainingMax);
        break;
    case C_Enums::CarSkill::down:
        f_SetSpeedDown(_valueNormal, _valueTrainingMax);
        break;
    case C_Enums::CarSkill::rot:
        f_SetSpeedRot(_valueNormal, _valueTrainingMax);
        break;
    }
}

void A_Menu_ProgressItem::f_SetBars(float _fullLength, float _valueNormal,
                                    float _valueTrainingMax) {
    f_SetBar(_fullLength, _valueNormal);
    // For f_SetSpeedMax(125, 200) the full length is 250, so the bars scale to 0.5 and 0.8.
    // Nothing is clamped: a value above the full length scales beyond 1.
    setScaleX(*mh_transValueTraining, _valueTrainingMax / _fullLength);
    mh_textValueMax_Vs_ValueTraining->setText(C_dbText::f_ToText(_valueNormal) + "/" +
                                              C_dbText::f_ToText(_valueTrainingMax));
}

void A_Menu_ProgressItem::f_SetBar(float _fullLength, float _valueNormal) {
    setScaleX(*mh_transValueMax, _valueNormal / _fullLength);
}
