// The price of one training step: crystals per step by car, and the paying colour by car
// and skill.
#include "game/garage/CE_TrainingPrice.h"

#include <gtest/gtest.h>

namespace {

using Color = C_Enums::CristalColor;
using Skill = C_Enums::CarSkill;

// Checks the price lookup against a table of car and skill pairs, asking for each row's amount and
// colour separately. The amount doubles with each group of five cars: 5 for 0 to 4, 10 for 5 to 9,
// 20 for 10 to 14.
TEST(CE_TrainingPrice, DearerCarsTrainDearerInAColourShiftedByCarAndSkill) {
    struct Case {
        int idCar;
        Skill skill;
        int needCountCristal;
        Color color;
    };
    for (const Case& c : {
             // The colours run red, green, blue, yellow, purpur and wrap round, while normal, up,
             // down and rot add 0 to 3 to the car's number. Car 14 with rot gives 14 + 3 = 17, 17
             // mod 5 = 2, so blue.
             Case{0, Skill::normal, 5, Color::red},
             Case{0, Skill::up, 5, Color::green},
             Case{0, Skill::down, 5, Color::blue},
             Case{0, Skill::rot, 5, Color::yellow},
             Case{1, Skill::normal, 5, Color::green},
             Case{1, Skill::rot, 5, Color::purpur},
             Case{2, Skill::rot, 5, Color::red},
             Case{4, Skill::up, 5, Color::red},
             Case{4, Skill::rot, 5, Color::blue},
             Case{5, Skill::normal, 10, Color::red},
             Case{7, Skill::up, 10, Color::yellow},
             Case{9, Skill::normal, 10, Color::purpur},
             Case{9, Skill::down, 10, Color::green},
             Case{10, Skill::normal, 20, Color::red},
             Case{12, Skill::down, 20, Color::purpur},
             Case{14, Skill::normal, 20, Color::purpur},
             Case{14, Skill::up, 20, Color::red},
             Case{14, Skill::rot, 20, Color::blue},
         }) {
        const CE_TrainingPrice price = CE_TrainingPrice::f_Get(c.idCar, c.skill);
        EXPECT_EQ(price.m_needCountCristal, c.needCountCristal)
            << "car " << c.idCar << " skill " << C_Enums::ToString(c.skill);
        EXPECT_EQ(price.me_cristalColor, c.color)
            << "car " << c.idCar << " skill " << C_Enums::ToString(c.skill);
    }
}

} // namespace
