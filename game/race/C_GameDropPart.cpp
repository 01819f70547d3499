/*
 * Draws what a bot car's item slot offers and switches on the matching display. f_ActiveOn picks
 * the kind before f_SetColor picks the colour, because the kind decides which colours are
 * possible.
 */
#include "game/race/C_GameDropPart.h"

#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/progress/C_Balance.h"
#include "game/race/C_GameDropCars.h"

// With a chance of 10, draws 0 to 9 give a diamond and 10 to 99 a crystal.
void C_GameDropPart::f_ActiveOn() {
    // A draw of [0, 100) below the level's diamond chance gives a diamond.
    m_isCristal = engine::Random::range(0, 100) >= C_Balance::f_LevelSelected().m_diamondChance;
    f_SetColor();
    gameObject().setActive(true);
}

void C_GameDropPart::f_ActiveOff() {
    mh_objCristal->setActive(false);
    mh_objDiamant->setActive(false);
    gameObject().setActive(false);
}

bool C_GameDropPart::f_IsCristal() const {
    return m_isCristal;
}

// Hiding leaves me_color and m_isCristal as they are, so the kind can still be asked after
// collecting.
C_Enums::CristalColor C_GameDropPart::f_GetColor() {
    f_ActiveOff();
    return me_color;
}

void C_GameDropPart::f_SetColor() {
    mh_objCristal->setActive(m_isCristal);
    mh_objDiamant->setActive(!m_isCristal);
    if (m_isCristal) {
        // The upper bound is not drawn, which is why the diamond draw below adds 1 to include
        // blue.
        me_color = static_cast<C_Enums::CristalColor>(
            engine::Random::range(0, C_Enums::kCristalColorCount));
        mh_spRenCristal->setSprite(C_GameDropCars::mmp_cristals[static_cast<size_t>(me_color)]);
    } else {
        // Only the green and the blue diamond exist.
        me_color = static_cast<C_Enums::CristalColor>(
            engine::Random::range(static_cast<int>(C_Enums::CristalColor::green),
                                  static_cast<int>(C_Enums::CristalColor::blue) + 1));
        mh_spRenDiamant->setSprite(C_GameDropCars::mmp_diamants[static_cast<size_t>(me_color)]);
    }
}
