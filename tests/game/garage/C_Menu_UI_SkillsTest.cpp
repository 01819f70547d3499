// The garage's skills panel: lives and the four bars with their "value/maximum" texts.
#include "game/garage/C_Menu_UI_Skills.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "game/garage/C_Menu_ProgressItem.h"
#include "tests/game/garage/GarageScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using garage_test::GarageScene;

// Follows the order of the scene's bars array: top speed, acceleration, braking, rotation. An
// expected list in these tests must use the same order.
std::vector<std::string> texts(GarageScene& _g) {
    std::vector<std::string> out;
    for (C_Menu_ProgressItem* bar : _g.bars) {
        out.push_back(bar->mh_textValueMax_Vs_ValueTraining->text());
    }
    return out;
}

// Tells the icons apart by sprite identity. An icon holding neither sprite fails the check without
// ending the count, so one run reports each bad icon.
int livesShown(GarageScene& _g) {
    int lives = 0;
    for (engine::SpriteRenderer* icon : _g.lifeIcons) {
        if (icon->sprite() == _g.lifeOn) {
            ++lives;
        } else {
            EXPECT_EQ(icon->sprite(), _g.lifeOff);
        }
    }
    return lives;
}

TEST(C_Menu_UI_Skills, Car0ShowsOneLifeAndItsFourSkillsAgainstTheirFullLengths) {
    GarageScene g;
    g.start();

    EXPECT_EQ(texts(g), (std::vector<std::string>{"80/95", "18/24", "35/47", "38/41"}));
    EXPECT_EQ(livesShown(g), 1);
    EXPECT_EQ(g.lifeIcons[0]->sprite(), g.lifeOn);
    const float full[] = {250, 102, 254, 100};
    const float value[] = {80, 18, 35, 38};
    const float maximum[] = {95, 24, 47, 41};
    for (size_t s = 0; s < g.bars.size(); ++s) {
        // The transform named for the maximum carries the current value and the one named for
        // training carries the reachable maximum. For bar 0 that is 80 / 250 = 0.32 against 95 /
        // 250 = 0.38.
        EXPECT_FLOAT_EQ(g.bars[s]->mh_transValueMax->localScale().x, value[s] / full[s]) << s;
        EXPECT_FLOAT_EQ(g.bars[s]->mh_transValueTraining->localScale().x, maximum[s] / full[s])
            << s;
        EXPECT_FLOAT_EQ(g.bars[s]->mh_transValueMax->localScale().y, 1.0f);
    }
}

TEST(C_Menu_UI_Skills, ALockedCarShowsItsLivesAndSkillsToo) {
    GarageScene g;
    g.start();
    g.stepCars(6); // car 6: locked, three lives

    EXPECT_EQ(livesShown(g), 3);
    EXPECT_EQ(texts(g), (std::vector<std::string>{"140/160", "38/46", "100/116", "62/66"}));
}

TEST(C_Menu_UI_Skills, FractionsKeepTheirDecimalsAndFullyTrainedSkillsShowEqualNumbers) {
    GarageScene g;
    // Records have to be changed before start(). The expected texts agree with first + second *
    // third: 85.5 + 5 * 1 = 90.5, and 24 + 2 * 0 = 24.
    g.t->store().setString("normal0", "85.5,5,1");
    g.t->store().setString("up0", "24,2,0");
    g.start();

    EXPECT_EQ(texts(g)[0], "85.5/90.5");
    EXPECT_EQ(texts(g)[1], "24/24");
    EXPECT_FLOAT_EQ(g.bars[1]->mh_transValueMax->localScale().x,
                    g.bars[1]->mh_transValueTraining->localScale().x);
}

TEST(C_Menu_UI_Skills, ShortOrDamagedRecordsReadAsZero) {
    GarageScene g;
    g.t->store().setString("normal0", "");
    g.t->store().setString("up0", "30");
    // The unreadable middle number counts as 0 and does not spoil the first, so both sides read
    // 35. The fourth skill is left alone and keeps its default text.
    g.t->store().setString("down0", "35,x,3");
    g.start();

    EXPECT_EQ(texts(g), (std::vector<std::string>{"0/0", "30/30", "35/35", "38/41"}));
}

TEST(C_Menu_UI_Skills, OneValueSettersMoveOnlyTheCurrentBar) {
    GarageScene g;
    g.start();
    C_Menu_ProgressItem& bar = *g.bars[2];

    // 127 of a full length of 254 is 0.5. The one-argument setter leaves the other bar and the
    // text as they were.
    bar.f_SetSpeedDown(127.0f);

    EXPECT_FLOAT_EQ(bar.mh_transValueMax->localScale().x, 0.5f);
    EXPECT_FLOAT_EQ(bar.mh_transValueTraining->localScale().x, 47.0f / 254.0f);
    EXPECT_EQ(bar.mh_textValueMax_Vs_ValueTraining->text(), "35/47");
    // The setter picks the full length, not the bar: this is the braking bar, yet 150 / 100 gives
    // 1.5.
    bar.f_SetSpeedRot(150.0f, 200.0f); // no clamping past the full length
    EXPECT_FLOAT_EQ(bar.mh_transValueMax->localScale().x, 1.5f);
    EXPECT_EQ(bar.mh_textValueMax_Vs_ValueTraining->text(), "150/200");
}

} // namespace
