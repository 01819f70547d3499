#pragma once
// One item slot of a bot car: shows a crystal (any of five colours) or, more rarely, a
// diamond (green or blue). Reading its colour collects it.
#include "engine/core/Component.h"
#include "game/shell/C_Enums.h"

namespace engine {
class GameObject;
class SpriteRenderer;
} // namespace engine

class C_GameDropPart : public engine::Component {
public:
    // Designer-set: the two displays and their renderers.
    engine::GameObject* mh_objCristal = nullptr;
    engine::GameObject* mh_objDiamant = nullptr;
    engine::SpriteRenderer* mh_spRenCristal = nullptr;
    engine::SpriteRenderer* mh_spRenDiamant = nullptr;
    C_Enums::CristalColor me_color = C_Enums::CristalColor::red;
    bool m_isCristal = false;

    // Chooses crystal or diamond and its colour, and shows it.
    void f_ActiveOn();
    // Hides both displays and the slot.
    void f_ActiveOff();
    bool f_IsCristal() const;
    // Collects the item: hides it and returns its colour.
    C_Enums::CristalColor f_GetColor();

private:
    void f_SetColor();
};
