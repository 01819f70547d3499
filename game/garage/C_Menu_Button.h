#pragma once
// A garage button, and the action button inside each pop-up frame: a press shrinks it
// for a moment, then raises its value on the click hub. The frames switch its value and
// picture to show whether their action is possible.
#include "engine/core/Component.h"
#include "engine/core/Sequence.h"
#include "game/shell/C_Enums.h"

#include <memory>

namespace engine {
class SpriteRenderer;
struct Sprite;
} // namespace engine

class C_Menu_Button : public engine::Component {
public:
    // Designer-set: the value a press raises (frames change it at run time) and the picture.
    C_Enums::ButtonMenu me_but = C_Enums::ButtonMenu::quit;
    engine::SpriteRenderer* mh_spRen = nullptr;

    // Starts a press; a press that is still running goes on, so each press raises once.
    void f_Click();
    engine::Sequence Click();

    void f_SetNewButValue(C_Enums::ButtonMenu _butValue);
    void f_SetNewButImage(bool _isButOn, std::shared_ptr<const engine::Sprite> _butImage);
    // True only for a switched-on training button.
    bool f_IsClickEventOK() const;

private:
    bool m_isButOn = false;
};
