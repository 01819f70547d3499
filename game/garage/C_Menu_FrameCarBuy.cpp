/*
 * Shows a car's price against the player's crystals and carries out the purchase. f_Show fills the
 * labels, marks and button, then starts the shared animation; the button raises either the buy
 * value or miss. f_BuyCristal checks and spends, then hides with true, and that flag travels
 * through Hide to Hide2, which switches the carousel once the frame has shrunk away. f_Init must
 * run first, as it finds the button picture that f_FillData tints.
 */
#include "game/garage/C_Menu_FrameCarBuy.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "game/garage/C_Menu_Button.h"
#include "game/garage/C_Menu_Cars.h"
#include "game/garage/C_Menu_Frames.h"
#include "game/progress/C_db.h"
#include "game/progress/C_dbText.h"

#include <string>

namespace {

// The slide meets the open position: -0.21 + 0.55 * 1 = 0.34, so a curve that ends at 1 leaves no
// jump.
constexpr C_Menu_BaseFrame::Motion kMotion{
    .m_rate = 1.0f, .m_yBase = -0.21f, .m_ySlope = 0.55f, .m_yOpen = 0.34f, .m_yClosed = -0.21f};

constexpr engine::Color kEnough{0.0f, 1.0f, 0.0f, 1.0f};
constexpr engine::Color kShort{1.0f, 0.0f, 0.0f, 1.0f};
constexpr engine::Color kButOn{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color kButOff{0.5f, 0.5f, 0.5f, 1.0f};

C_Enums::CristalColor color(size_t _index) {
    return static_cast<C_Enums::CristalColor>(_index);
}

// The player's crystals of colour _index fall short of the price entry.
bool isShort(const std::vector<std::string>& _price, size_t _index) {
    return C_db::f_GetCristalCount(color(_index)) < C_dbText::f_ToInt(_price[_index]);
}

} // namespace

void C_Menu_FrameCarBuy::f_Init() {
    mc_this = this;
    m_status = C_Enums::FrameStatus::closed;
    mh_spRenButBuyCarCristal =
        mc_butBuyCristalORTraing->gameObject().getComponent<engine::SpriteRenderer>();
    gameObject().setActive(false);
}

void C_Menu_FrameCarBuy::f_Show(int _idCar) {
    m_status = C_Enums::FrameStatus::change;
    C_Menu_Frames::mc_this->f_Show(this);
    // Filled before the show starts, so the frame does not grow in with another car's price.
    f_FillData(_idCar);
    f_StartShow();
}

void C_Menu_FrameCarBuy::f_FillData(int _idCar) {
    const std::vector<std::string> price = C_db::f_GetCarLockValue(_idCar);
    // Starts at the number of marks and drops by one for each colour that is enough: three marks
    // with one short leave 1, so the button gets miss. Labels and marks must be equal in number.
    size_t countShort = mmh_spRenCristalOK.size();
    for (size_t k = 0; k < mmh_text.size(); ++k) {
        mmh_text[k]->setText(std::to_string(C_db::f_GetCristalCount(color(k))) + " / " + price[k]);
        if (isShort(price, k)) {
            mmh_spRenCristalOK[k]->setColor(kShort);
            mmh_spRenCristalOK[k]->setSprite(mp_markShort);
        } else {
            mmh_spRenCristalOK[k]->setColor(kEnough);
            mmh_spRenCristalOK[k]->setSprite(mp_markEnough);
            --countShort;
        }
    }
    const bool isAffordable = countShort == 0;
    mh_spRenButBuyCarCristal->setColor(isAffordable ? kButOn : kButOff);
    mc_butBuyCristalORTraing->f_SetNewButValue(isAffordable ? C_Enums::ButtonMenu::butBuyCarCristal
                                                            : C_Enums::ButtonMenu::miss);
}

engine::Sequence C_Menu_FrameCarBuy::Show() {
    return f_AnimateShow(kMotion);
}

void C_Menu_FrameCarBuy::f_Hide(bool _isBuyCar) {
    if (!gameObject().activeInHierarchy()) {
        return;
    }
    f_StartHide(Hide(_isBuyCar));
}

engine::Sequence C_Menu_FrameCarBuy::Hide(bool _isBuyCar) {
    return f_AnimateHide(kMotion, [this, _isBuyCar] { Hide2(_isBuyCar); });
}

void C_Menu_FrameCarBuy::Hide2(bool _isBuyCar) {
    gameObject().setActive(false);
    if (_isBuyCar) {
        C_Menu_Cars::mc_this->f_CarOpenEffect();
    }
    m_status = C_Enums::FrameStatus::closed;
    C_Menu_Frames::mc_this->f_HideFrames();
}

void C_Menu_FrameCarBuy::f_BuyCristal() {
    // Takes the price of the car on display, the same one f_CarOpen unlocks.
    const std::vector<std::string> price = C_db::f_GetCarLockValue(C_Menu_Cars::m_carPrevire);
    // Each colour is checked before the first is spent, so a shortage in the last one costs
    // nothing.
    for (size_t k = 0; k < mmh_text.size(); ++k) {
        if (isShort(price, k)) {
            return;
        }
    }
    for (size_t k = 0; k < mmh_text.size(); ++k) {
        C_db::f_SpendCristalCount(color(k), C_dbText::f_ToInt(price[k]));
    }
    C_Menu_Cars::mc_this->f_CarOpen();
    f_Hide(true);
}
