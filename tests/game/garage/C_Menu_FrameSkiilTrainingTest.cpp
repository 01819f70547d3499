// Training a skill with crystals: the price and colour per car and skill, one training
// step, and a skill that has no steps left.
#include "game/garage/C_Menu_FrameSkiilTraining.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "game/garage/C_Menu_Button.h"
#include "game/garage/C_Menu_ButtonSpeedAdd.h"
#include "game/garage/C_Menu_ProgressItem.h"
#include "game/garage/C_Menu_ProgressItemFrame.h"
#include "game/progress/C_db.h"
#include "tests/game/garage/GarageScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using Color = C_Enums::CristalColor;
using Skill = C_Enums::CarSkill;
using Status = C_Enums::FrameStatus;
using But = C_Enums::ButtonMenu;
using garage_test::GarageScene;

// Shows that car (unlocked through the store) and opens the training frame of the skill.
void openTraining(GarageScene& _g, int _idCar, Skill _skill) {
    // Both keys are written before the scene starts, so the garage comes up with this car on
    // display and no carousel moves are needed.
    _g.t->store().setInt("cl" + std::to_string(_idCar), 0);
    _g.t->store().setInt("ca", _idCar);
    _g.start();
    // The plus buttons are stored in the order of the skill enum, so the skill's value is the
    // index.
    _g.press(*_g.plus[static_cast<size_t>(_skill)]);
    _g.waitFrame();
    ASSERT_EQ(_g.trainingFrame->m_status, Status::open);
}

// The renderer on the button's own object carries its on or off picture.
engine::SpriteRenderer& picture(const C_Menu_Button& _button) {
    return *_button.gameObject().getComponent<engine::SpriteRenderer>();
}

TEST(C_Menu_FrameSkiilTraining, Car0TopSpeedTrainsOnceWithFiveRedCristals) {
    GarageScene g;
    // Exactly the price of one step, so the first press succeeds and the next has nothing to
    // spend.
    g.t->store().setInt("red", 5);
    openTraining(g, 0, Skill::normal);
    EXPECT_EQ(g.trainingNeed->text(), "5 / 5");
    EXPECT_EQ(g.trainingNeed->color(), (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(g.trainingCristal->sprite(), g.cristalIcons[0]);
    EXPECT_EQ(g.trainingAction->me_but, But::training);
    EXPECT_EQ(picture(*g.trainingAction).sprite(), g.trainingOn);
    EXPECT_EQ(g.trainingBar->mh_textStaticName->text(), "Speed");
    EXPECT_EQ(g.trainingBar->mh_textStatic->text(), "250 km");
    EXPECT_EQ(g.trainingBar->mh_textvalueAdd->text(), "+5 km");
    EXPECT_EQ(g.trainingBar->mh_textValueMax_Vs_ValueTraining->text(), "80/95");

    g.press(*g.trainingAction);

    EXPECT_EQ(C_db::f_GetCristalCount(Color::red), 0);
    // A record holds the value, the gain per step and the steps left. Training took 80 to 85 and
    // leaves 2 steps, and 85 + 2 * 5 gives the maximum of 95 shown on the bar.
    EXPECT_EQ(g.t->store().getString("normal0"), "85,5,2");
    EXPECT_EQ(g.trainingNeed->text(), "0 / 5");
    EXPECT_EQ(g.trainingNeed->color(), (engine::Color{0.5f, 0.5f, 0.5f, 1}));
    // The frame refills itself after each step. With 0 of 5 crystals left the action turns to
    // miss, so pressing again cannot train.
    EXPECT_EQ(g.trainingAction->me_but, But::miss);
    EXPECT_EQ(g.trainingBar->mh_textValueMax_Vs_ValueTraining->text(), "85/95");
    EXPECT_EQ(g.trainingFrame->m_status, Status::open);
    EXPECT_EQ(g.bars[0]->mh_textValueMax_Vs_ValueTraining->text(), "80/95"); // until it closes

    g.press(*g.trainingAction); // miss now
    EXPECT_EQ(g.t->store().getString("normal0"), "85,5,2");

    g.tapBackground();
    // Read straight after the tap, without waiting for the frame: the garage's own bar is
    // refreshed when closing begins.
    EXPECT_EQ(g.bars[0]->mh_textValueMax_Vs_ValueTraining->text(), "85/95");
}

TEST(C_Menu_FrameSkiilTraining, EveryPressWhileCristalsLastTrainsOneMoreStep) {
    GarageScene g;
    // Two steps at 5 each take 12 down to 2, and the third press is refused because 2 is less than
    // 5. The skill goes from 18 to 22 in steps of 2 with one step left, which would reach its
    // maximum of 24.
    g.t->store().setInt("green", 12);
    openTraining(g, 0, Skill::up);

    g.press(*g.trainingAction);
    g.press(*g.trainingAction);
    g.press(*g.trainingAction);

    EXPECT_EQ(C_db::f_GetCristalCount(Color::green), 2);
    EXPECT_EQ(g.t->store().getString("up0"), "22,2,1");
    EXPECT_EQ(g.trainingNeed->text(), "2 / 5");
}

struct PriceCase {
    int idCar;
    Skill skill;
    int price;
    // Selects both the store key that gets the crystals and the icon expected in the frame; tint
    // is the colour of the count's text.
    Color color;
    engine::Color tint;
    const char* record; // after one step
};

class C_Menu_FrameSkiilTrainingPrice : public ::testing::TestWithParam<PriceCase> {};

TEST_P(C_Menu_FrameSkiilTrainingPrice, DearerCarsTrainDearerInAColourShiftedByCarAndSkill) {
    const PriceCase& c = GetParam();
    GarageScene g;
    // Only the expected colour is filled, with exactly the price. A charge in another colour would
    // leave this count above 0.
    g.t->store().setInt(C_Enums::ToString(c.color), c.price);
    openTraining(g, c.idCar, c.skill);
    EXPECT_EQ(g.trainingNeed->text(), std::to_string(c.price) + " / " + std::to_string(c.price));
    EXPECT_EQ(g.trainingCristal->sprite(), g.cristalIcons[static_cast<size_t>(c.color)]);
    EXPECT_EQ(g.trainingNeed->color(), c.tint);

    g.press(*g.trainingAction);

    EXPECT_EQ(C_db::f_GetCristalCount(c.color), 0);
    // A skill's record is stored under its name followed by the car number, such as "up7".
    const std::string key = std::string(C_Enums::ToString(c.skill)) + std::to_string(c.idCar);
    EXPECT_EQ(g.t->store().getString(key), c.record);
}

// The price is 5 for cars 0 and 1, 10 for 7 and 9, and 20 for 12 and 14. With colours counted from
// 0 as red, green, blue, yellow, purpur and skills as normal, up, down, rot, each case's colour is
// (car + skill) mod 5: car 7 with up gives 8, so 3, yellow. The record "39,4,2" is car 0's 35
// raised by 4, with 2 steps left to reach 47.
INSTANTIATE_TEST_SUITE_P(
    Cars, C_Menu_FrameSkiilTrainingPrice,
    ::testing::Values(
        PriceCase{0, Skill::down, 5, Color::blue, {0, 0.843f, 0.921f, 1}, "39,4,2"},
        PriceCase{1, Skill::rot, 5, Color::purpur, {0.73f, 0, 1, 1}, "43,1,2"},
        PriceCase{7, Skill::up, 10, Color::yellow, {1, 235.0f / 255, 4.0f / 255, 1}, "46,2,4"},
        PriceCase{9, Skill::normal, 10, Color::purpur, {0.73f, 0, 1, 1}, "175,5,4"},
        PriceCase{12, Skill::down, 20, Color::purpur, {0.73f, 0, 1, 1}, "194,4,5"},
        PriceCase{14, Skill::up, 20, Color::red, {1, 0, 0, 1}, "92,2,5"}));

// "+1" without enough crystals says so: the price row shakes and settles, a sound plays
// and the missing count shows in red until the frame is filled again.
TEST(C_Menu_FrameSkiilTraining, ARefusedTrainingShakesSoundsAndTellsTheMissingCount) {
    GarageScene g;
    g.t->store().setInt("green", 2);
    openTraining(g, 0, Skill::up);
    EXPECT_EQ(g.trainingSkill->sprite(), g.skillIcons[1]);
    EXPECT_EQ(g.trainingMissing->text(), "");
    // Taken before the press, as both the reach of the shake and the return to rest are measured
    // from here.
    const engine::Vec3 rest = g.trainingFrame->mh_transCristalNeed->localPosition();
    // Drops the sounds of opening the frame, so the list below holds only what the refusal plays.
    g.clearSounds();

    g.press(*g.trainingAction);
    // The price is 5 and 2 are there, so 3 are missing.
    EXPECT_EQ(g.trainingMissing->text(), "3 more needed");
    EXPECT_GT(g.trainingMissing->color().r, 0.5f);
    EXPECT_EQ(g.trainingMissing->color().g, 0.0f);
    EXPECT_EQ(g.oneShots(), (std::vector<std::string>{"Sound/Common/14_finish_lose_bykva"}));
    EXPECT_EQ(C_db::f_GetCristalCount(Color::green), 2) << "nothing is spent";
    float reach = 0;
    // The row may pass through its resting place in any single frame, so the largest sideways
    // distance over 40 frames is kept. The exact comparison afterwards demands that the shake puts
    // the row back without drift.
    for (int i = 0; i < 40; ++i) {
        g.t.step();
        reach = std::max(
            reach, std::abs(g.trainingFrame->mh_transCristalNeed->localPosition().x - rest.x));
    }
    EXPECT_GT(reach, 0.01f) << "the price shakes";
    EXPECT_EQ(g.trainingFrame->mh_transCristalNeed->localPosition(), rest) << "and settles";

    g.t->store().setInt("green", 5);
    // The store was changed behind the frame's back, so the refill is called by hand; it is what
    // clears the message.
    g.trainingFrame->f_FillData();
    EXPECT_EQ(g.trainingMissing->text(), "");
}

// A skill with no steps left refuses without the shake: crystals are not what it lacks.
TEST(C_Menu_FrameSkiilTraining, AFullyTrainedSkillTellsNoMissingCount) {
    GarageScene g;
    // The last number is 0, meaning no steps left, and the value already stands at its maximum of
    // 24.
    g.t->store().setString("up0", "24,2,0");
    openTraining(g, 0, Skill::up);
    g.press(*g.trainingAction);
    EXPECT_EQ(g.trainingMissing->text(), "");
}

TEST(C_Menu_FrameSkiilTraining, AFullyTrainedSkillShowsTheOffPictureAndSpendsNothing) {
    GarageScene g;
    g.t->store().setString("normal0", "95,5,0");
    // Enough red for one step, so only the record can be the reason for the refusal.
    g.t->store().setInt("red", 5);
    openTraining(g, 0, Skill::normal);
    EXPECT_EQ(picture(*g.trainingAction).sprite(), g.trainingOff);
    EXPECT_EQ(g.trainingBar->mh_textValueMax_Vs_ValueTraining->text(), "95/95");
    // Value and maximum are equal at 95, so both bars must have the same length.
    EXPECT_FLOAT_EQ(g.trainingBar->mh_transValueMax->localScale().x,
                    g.trainingBar->mh_transValueTraining->localScale().x);

    g.press(*g.trainingAction);

    EXPECT_EQ(C_db::f_GetCristalCount(Color::red), 5);
    EXPECT_EQ(g.t->store().getString("normal0"), "95,5,0");
}

TEST(C_Menu_FrameSkiilTraining, ADamagedRecordReadsAsZeroAndTrainsNothing) {
    GarageScene g;
    // None of the record's numbers can be read, so value, maximum and steps left all count as 0.
    // With no step left the action is off, even though 5 yellow would pay for this skill on car 0.
    g.t->store().setString("rot0", "abc");
    g.t->store().setInt("yellow", 5);
    openTraining(g, 0, Skill::rot);
    EXPECT_EQ(g.trainingBar->mh_textValueMax_Vs_ValueTraining->text(), "0/0");
    EXPECT_EQ(picture(*g.trainingAction).sprite(), g.trainingOff);

    g.press(*g.trainingAction);

    EXPECT_EQ(C_db::f_GetCristalCount(Color::yellow), 5);
}

} // namespace
