// Buying a car with crystals: the frame's counts and marks, the all-or-nothing purchase,
// and the garage after the purchase or after closing the frame.
#include "game/garage/C_Menu_FrameCarBuy.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "game/garage/C_Menu_Button.h"
#include "game/garage/C_Menu_ButtonSpeedAdd.h"
#include "game/garage/C_Menu_Cars.h"
#include "game/garage/C_Menu_FrameSkiilTraining.h"
#include "game/garage/C_Menu_Frames.h"
#include "game/progress/C_db.h"
#include "tests/game/garage/GarageScene.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using But = C_Enums::ButtonMenu;
using Color = C_Enums::CristalColor;
using Status = C_Enums::FrameStatus;
using garage_test::GarageScene;

// Buys car 1 through the buy-car frame and checks the crystals, the lock and the garage around it.
// Each test stores the crystal counts before the scene starts, opens the frame, reads its labels,
// marks and action button, then buys or closes. The helpers return one entry per colour in enum
// order, so a single comparison covers them all. A purchase has two stages: the press spends the
// crystals and opens the car, and the garage switches to that car once the frame has finished
// closing.
constexpr engine::Color kGreen{0, 1, 0, 1};
constexpr engine::Color kRed{1, 0, 0, 1};
constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};
constexpr engine::Color kWhite{1, 1, 1, 1};

using Counts = std::array<int, C_Enums::kCristalColorCount>;

// The text form of a colour is also its key in the store, and the position in the list is the
// colour's enum value.
void setCristals(GarageScene& _g, const Counts& _counts) {
    for (size_t k = 0; k < _counts.size(); ++k) {
        _g.t->store().setInt(C_Enums::ToString(static_cast<Color>(k)), _counts[k]);
    }
}

// Reads through C_db and not the store, so the tests see the counts as the game does.
Counts cristals() {
    Counts counts{};
    for (size_t k = 0; k < counts.size(); ++k) {
        counts[k] = C_db::f_GetCristalCount(static_cast<Color>(k));
    }
    return counts;
}

std::vector<std::string> labels(GarageScene& _g) {
    std::vector<std::string> texts;
    for (engine::TextLabel* label : _g.buyLabels) {
        texts.push_back(label->text());
    }
    return texts;
}

std::vector<engine::Color> marks(GarageScene& _g) {
    std::vector<engine::Color> colors;
    for (engine::SpriteRenderer* mark : _g.buyMarks) {
        colors.push_back(mark->color());
    }
    return colors;
}

// White goes with a price that can be paid, grey with one that cannot.
engine::Color actionTint(GarageScene& _g) {
    return _g.buyAction->gameObject().getComponent<engine::SpriteRenderer>()->color();
}

// Car 1 (price 3 of each colour) on display, its buy-car frame open.
void openCar1(GarageScene& _g) {
    _g.start();
    _g.stepCars(1);
    _g.press(*_g.buttons[But::buyCar]);
    _g.waitFrame();
    // A failed ASSERT returns from this helper only; the calling test carries on.
    ASSERT_EQ(_g.buyFrame->m_status, Status::open);
}

TEST(C_Menu_FrameCarBuy, ExactlyThePriceBuysTheCarAndTheGarageSwitchesToIt) {
    GarageScene g;
    setCristals(g, {3, 3, 3, 3, 3});
    openCar1(g);
    EXPECT_EQ(labels(g), (std::vector<std::string>(5, "3 / 3")));
    EXPECT_EQ(marks(g), std::vector<engine::Color>(5, kGreen));
    EXPECT_EQ(actionTint(g), kWhite);
    EXPECT_EQ(g.buyAction->me_but, But::butBuyCarCristal);

    g.press(*g.buyAction);
    EXPECT_EQ(cristals(), (Counts{0, 0, 0, 0, 0}));
    EXPECT_FALSE(C_db::f_IsCarLock(1));
    // The status turns to closed when the shrink begins, not when it ends, which is why the garage
    // has not switched yet.
    EXPECT_EQ(g.buyFrame->m_status, Status::closed);
    EXPECT_EQ(C_Menu_Cars::m_carActive, 0); // until the frame has closed
    EXPECT_EQ(g.t->store().getInt("ca"), 0);
    g.waitFrame();

    EXPECT_FALSE(g.frames->gameObject().activeSelf());
    EXPECT_EQ(C_Menu_Cars::m_carActive, 1);
    EXPECT_EQ(g.t->store().getInt("ca"), 1) << "the bought car is stored as the active one";
    EXPECT_FALSE(g.lock->activeSelf());
    EXPECT_FALSE(g.buttons[But::buyCar]->gameObject().activeSelf());
    EXPECT_TRUE(g.buttons[But::play]->gameObject().activeSelf());
    EXPECT_EQ(C_Menu_Frames::f_GetFrameActive(), g.buyFrame); // remembered, closed
    g.tapBackground();                                        // nothing to close

    // The closed buy frame is still the remembered one, and it must not keep another frame from
    // opening and taking its place.
    g.press(*g.plus[1]);
    EXPECT_TRUE(g.trainingFrame->gameObject().activeSelf());
    EXPECT_TRUE(g.frames->gameObject().activeSelf());
    EXPECT_EQ(C_Menu_Frames::f_GetFrameActive(), g.trainingFrame);
}

TEST(C_Menu_FrameCarBuy, OneCristalShortMarksThatColourAndBuysNothing) {
    GarageScene g;
    // The third colour is one short while the fourth has four to spare: a surplus in one colour
    // does not make up for another.
    setCristals(g, {3, 3, 2, 7, 3});
    openCar1(g);
    EXPECT_EQ(labels(g), (std::vector<std::string>{"3 / 3", "3 / 3", "2 / 3", "7 / 3", "3 / 3"}));
    EXPECT_EQ(marks(g), (std::vector<engine::Color>{kGreen, kGreen, kRed, kGreen, kGreen}));
    for (size_t k = 0; k < g.buyMarks.size(); ++k) { // a cross for short, a tick for enough
        EXPECT_EQ(g.buyMarks[k]->sprite(), k == 2 ? g.markShort : g.markEnough) << k;
    }
    EXPECT_EQ(actionTint(g), kGrey);
    EXPECT_EQ(g.buyAction->me_but, But::miss);

    g.press(*g.buyAction);
    // Calling the purchase directly goes around the button, whose value is miss by now, so the
    // frame's own check has to refuse.
    g.buyFrame->f_BuyCristal(); // checks every colour again itself
    g.waitFrame();

    EXPECT_EQ(cristals(), (Counts{3, 3, 2, 7, 3}));
    EXPECT_TRUE(C_db::f_IsCarLock(1));
    EXPECT_EQ(g.buyFrame->m_status, Status::open);
}

TEST(C_Menu_FrameCarBuy, ClosingByABackgroundTapSpendsNothing) {
    GarageScene g;
    setCristals(g, {3, 3, 3, 3, 3});
    openCar1(g);

    g.tapBackground();
    g.waitFrame();

    // Closing changes nothing in the garage either: car 1 stays on display, locked, with its buy
    // button, and car 0 stays active.
    EXPECT_EQ(cristals(), (Counts{3, 3, 3, 3, 3}));
    EXPECT_TRUE(C_db::f_IsCarLock(1));
    EXPECT_EQ(C_Menu_Cars::m_carActive, 0);
    EXPECT_TRUE(g.lock->activeSelf());
    EXPECT_TRUE(g.buttons[But::buyCar]->gameObject().activeSelf());
    EXPECT_FALSE(g.buttons[But::play]->gameObject().activeSelf());
}

TEST(C_Menu_FrameCarBuy, AShortStoredPriceListCostsNothingForTheMissingColours) {
    GarageScene g;
    // Two prices cover the first two colours and the other three cost 0. The purchase leaves 3 - 3
    // = 0 and 4 - 3 = 1, and having none of the rest does not stop it.
    g.t->store().setString("clv1", "3,3");
    setCristals(g, {3, 4, 0, 0, 0});
    openCar1(g);
    EXPECT_EQ(labels(g), (std::vector<std::string>{"3 / 3", "4 / 3", "0 / 0", "0 / 0", "0 / 0"}));

    g.press(*g.buyAction);

    EXPECT_EQ(cristals(), (Counts{0, 1, 0, 0, 0}));
    EXPECT_FALSE(C_db::f_IsCarLock(1));
}

TEST(C_Menu_FrameCarBuy, APriceThatIsNoNumberReadsAsZero) {
    GarageScene g;
    g.t->store().setString("clv1", "x,3,3,3,3");
    setCristals(g, {0, 3, 3, 3, 3});
    openCar1(g);
    // The label shows the stored text as it is, while the check and the payment count it as 0.
    // Having 0 crystals is therefore enough, and the mark is green.
    EXPECT_EQ(labels(g)[0], "0 / x");
    EXPECT_EQ(marks(g)[0], kGreen);

    g.press(*g.buyAction);

    EXPECT_EQ(cristals(), (Counts{0, 0, 0, 0, 0}));
    EXPECT_FALSE(C_db::f_IsCarLock(1));
}

} // namespace
