#pragma once
// The buy-car frame: for each crystal colour the player's crystals against the car's
// price, marked enough or short; its action button works only when every colour is
// enough. A purchase spends the price, unlocks the car, closes the frame and switches
// the garage to the new car.
#include "engine/base/ProcessStatic.h"
#include "game/garage/C_Menu_BaseFrame.h"

#include <memory>
#include <vector>

namespace engine {
class SpriteRenderer;
class TextLabel;
struct Sprite;
} // namespace engine

class C_Menu_FrameCarBuy : public C_Menu_BaseFrame {
public:
    static inline engine::ProcessStatic<C_Menu_FrameCarBuy*> mc_this{nullptr};

    // Designer-set, one per crystal colour in colour order: "held / price" labels and the
    // marks tinted green (enough) or red (short).
    std::vector<engine::TextLabel*> mmh_text;
    std::vector<engine::SpriteRenderer*> mmh_spRenCristalOK;
    // Designer-set: the mark's picture for enough (a tick) and for short (a cross), so the
    // marks differ by shape as well as by colour.
    std::shared_ptr<const engine::Sprite> mp_markEnough;
    std::shared_ptr<const engine::Sprite> mp_markShort;

    using C_Menu_BaseFrame::f_FillData;
    using C_Menu_BaseFrame::f_Hide;
    using C_Menu_BaseFrame::f_Show;
    using C_Menu_BaseFrame::Hide;
    using C_Menu_BaseFrame::Hide2;

    void f_Init() override;
    void f_Show(int _idCar) override;
    void f_FillData(int _idCar) override;
    engine::Sequence Show() override;
    // _isBuyCar: closing after a purchase, which then opens the car in the garage.
    void f_Hide(bool _isBuyCar) override;
    engine::Sequence Hide(bool _isBuyCar) override;
    void Hide2(bool _isBuyCar) override;
    // Buys the car on display: all or nothing.
    void f_BuyCristal() override;

private:
    // The action button's picture, greyed while the car is too dear.
    engine::SpriteRenderer* mh_spRenButBuyCarCristal = nullptr;
};
