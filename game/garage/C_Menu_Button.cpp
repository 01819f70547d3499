/*
 * Plays the press as a timed sequence and raises the button's value on the event hub once the
 * scale is back to normal.
 */
#include "game/garage/C_Menu_Button.h"

#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/shell/C_Constants.h"
#include "game/shell/C_Events.h"

void C_Menu_Button::f_Click() {
    startSequence("Click", Click());
}

engine::Sequence C_Menu_Button::Click() {
    transform().setLocalScale({C_Constants::kPressScale, C_Constants::kPressScale, 1.0f});
    co_await engine::WaitSeconds{C_Constants::kPressSeconds};
    transform().setLocalScale({1.0f, 1.0f, 1.0f});
    // me_but is read after the wait, so a value set during the press is the one raised.
    C_Events::f_buttonMenuClick(me_but);
}

void C_Menu_Button::f_SetNewButValue(C_Enums::ButtonMenu _butValue) {
    me_but = _butValue;
}

void C_Menu_Button::f_SetNewButImage(bool _isButOn,
                                     std::shared_ptr<const engine::Sprite> _butImage) {
    m_isButOn = _isButOn;
    mh_spRen->setSprite(std::move(_butImage));
}

bool C_Menu_Button::f_IsClickEventOK() const {
    return me_but == C_Enums::ButtonMenu::training && m_isButOn;
}
