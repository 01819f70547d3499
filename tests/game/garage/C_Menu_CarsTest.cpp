// The car carousel: arrows at the ends, the lock and the buttons of locked cars, the
// jump to the first locked car, which car is active, and stored data that names no car.
#include "game/garage/C_Menu_Cars.h"
#include "engine/core/GameObject.h"
#include "engine/render/TextLabel.h"
#include "engine/world/World.h"
#include "game/garage/C_Menu.h"
#include "game/garage/C_Menu_Button.h"
#include "game/garage/C_Menu_CarPreview.h"
#include "game/garage/C_Menu_Frames.h"
#include "game/garage/C_Menu_ProgressItem.h"
#include "game/shell/C_Core.h"
#include "game/shell/C_Fader.h"
#include "tests/game/garage/GarageScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using But = C_Enums::ButtonMenu;
using garage_test::GarageScene;

// Runs the car carousel in a whole garage scene and reads back which car is on display, which is
// active and what is visible. The tests write the store before the scene starts: "cl" plus a car's
// number set to 0 opens that car, and "ca" names the active one. They then move the display with
// arrows, the jump button or direct calls. A move is refused while another runs, so a test has to
// let the car change finish before it makes the next one. The car on display and the active car
// are static state that can differ, since a locked car can be shown but not become active.
void unlockAll(GarageScene& _g) {
    for (int id = 0; id < GarageScene::kCars; ++id) {
        _g.t->store().setInt("cl" + std::to_string(id), 0);
    }
}

// Which of lock, play, buy and jump show.
struct CarButtons {
    // The order matters, as expected values are written in braces: {false, true, false, false} is
    // an open car, {true, false, true, false} the first locked car and {true, false, false, true}
    // a locked car further on.
    bool lock, play, buy, jump;
    friend bool operator==(const CarButtons&, const CarButtons&) = default;
};

// Reads each object's own active flag, so a hidden parent does not change the answer.
CarButtons shown(GarageScene& _g) {
    return {_g.lock->activeSelf(), _g.buttons[But::play]->gameObject().activeSelf(),
            _g.buttons[But::buyCar]->gameObject().activeSelf(),
            _g.buttons[But::butCarOpenLeft]->gameObject().activeSelf()};
}

// Collects the "value/max" text of each skill bar, such as "80/95", in bar order. Two equal lists
// mean that the panel describes the same skills.
std::vector<std::string> skillTexts(GarageScene& _g) {
    std::vector<std::string> out;
    for (C_Menu_ProgressItem* bar : _g.bars) {
        out.push_back(bar->mh_textValueMax_Vs_ValueTraining->text());
    }
    return out;
}

// The previews on display.
std::vector<int> previewsShown(GarageScene& _g) {
    // Every car is looked at, so an old preview left visible shows up as an extra entry.
    std::vector<int> out;
    for (int id = 0; id < GarageScene::kCars; ++id) {
        if (_g.previews[static_cast<size_t>(id)]->gameObject().activeSelf()) {
            out.push_back(id);
        }
    }
    return out;
}

bool leftShown(GarageScene& _g) {
    return _g.buttons[But::left]->gameObject().activeSelf();
}

bool rightShown(GarageScene& _g) {
    return _g.buttons[But::rigth]->gameObject().activeSelf();
}

TEST(C_Menu_Cars, BothArrowsStayHiddenUntilTheFirstShowEnds) {
    GarageScene g;
    // One step brings the garage up with its first car still growing in; start() would run past
    // that moment.
    g.t.step();
    ASSERT_TRUE(C_Menu_Cars::m_isCarShow);
    EXPECT_FALSE(leftShown(g));
    EXPECT_FALSE(rightShown(g));

    g.waitCarShow();
    // Car 0 has no neighbour on the left, so only the right arrow appears once the show ends.
    EXPECT_FALSE(leftShown(g));
    EXPECT_TRUE(rightShown(g));
    EXPECT_EQ(shown(g), (CarButtons{false, true, false, false}));
    EXPECT_EQ(g.previews[0]->sh_trans()->localScale(), (engine::Vec3{1, 1, 1}));
}

struct EndCase {
    int storedActive;
    bool left, right;
};

class C_Menu_CarsEnds : public ::testing::TestWithParam<EndCase> {};

TEST_P(C_Menu_CarsEnds, AnArrowShowsOnlyWhileACarLiesOnItsSide) {
    GarageScene g;
    unlockAll(g);
    g.t->store().setInt("ca", GetParam().storedActive);
    g.start();

    EXPECT_EQ(C_Menu_Cars::m_carPrevire, GetParam().storedActive);
    EXPECT_EQ(C_Menu_Cars::m_carActive, GetParam().storedActive);
    EXPECT_EQ(leftShown(g), GetParam().left);
    EXPECT_EQ(rightShown(g), GetParam().right);
}

// The first car, one in the middle and the last: with 15 cars the numbers run from 0 to 14.
INSTANTIATE_TEST_SUITE_P(Cars, C_Menu_CarsEnds,
                         ::testing::Values(EndCase{0, false, true}, EndCase{7, true, true},
                                           EndCase{14, true, false}));

struct PastEndCase {
    int storedActive;
    int forward;
};

class C_Menu_CarsPastEnd : public ::testing::TestWithParam<PastEndCase> {};

TEST_P(C_Menu_CarsPastEnd, AMovePastAnEndIsIgnored) {
    GarageScene g;
    unlockAll(g);
    g.t->store().setInt("ca", GetParam().storedActive);
    g.start();

    g.cars->f_CarChangeShow(GetParam().forward);

    EXPECT_FALSE(C_Menu_Cars::m_isCarShow);
    EXPECT_EQ(C_Menu_Cars::m_carPrevire, GetParam().storedActive);
}

// A move of 0 is covered too: like the moves past either end, it starts no change and leaves the
// display where it was.
INSTANTIATE_TEST_SUITE_P(Ends, C_Menu_CarsPastEnd,
                         ::testing::Values(PastEndCase{14, 1}, PastEndCase{14, 0},
                                           PastEndCase{0, -1}));

TEST(C_Menu_Cars, LockedCarsShowTheBuyButtonFirstThenTheJumpWhichLeadsBack) {
    GarageScene g;
    // Car 0 is open without an entry, so with 1 and 2 opened the first locked car is 3. That is
    // the car that gets the buy button, while 4 and 7 get the jump.
    g.t->store().setInt("cl1", 0);
    g.t->store().setInt("cl2", 0);
    g.start();

    g.stepCars(3);
    EXPECT_EQ(C_Menu_Cars::m_carPrevire, 3);
    EXPECT_EQ(shown(g), (CarButtons{true, false, true, false}));
    // Car 2 was the last open car passed on the way, so it stays active while locked cars are on
    // display.
    EXPECT_EQ(C_Menu_Cars::m_carActive, 2);

    g.stepCars(1);
    EXPECT_EQ(shown(g), (CarButtons{true, false, false, true}));
    g.stepCars(3);
    EXPECT_EQ(C_Menu_Cars::m_carPrevire, 7);
    EXPECT_EQ(shown(g), (CarButtons{true, false, false, true}));

    g.press(*g.buttons[But::butCarOpenLeft]);
    g.waitCarShow();
    // The jump goes from 7 straight to 3 in one change, and the active car stays 2 because 3 is
    // locked.
    EXPECT_EQ(C_Menu_Cars::m_carPrevire, 3);
    EXPECT_EQ(shown(g), (CarButtons{true, false, true, false}));
    EXPECT_EQ(C_Menu_Cars::m_carActive, 2);

    g.stepCars(-1);
    EXPECT_EQ(shown(g), (CarButtons{false, true, false, false}));
}

TEST(C_Menu_Cars, AnUnlockedCarBecomesActiveAtOnceALockedOneNever) {
    GarageScene g;
    g.t->store().setInt("cl1", 0);
    g.start();

    g.press(*g.buttons[But::rigth]);
    // The change must still be running here, or the next checks would not show that the active car
    // is set and stored at the start of the move.
    ASSERT_TRUE(C_Menu_Cars::m_isCarShow);
    EXPECT_EQ(C_Menu_Cars::m_carPrevire, 1);
    EXPECT_EQ(C_Menu_Cars::m_carActive, 1);
    EXPECT_EQ(g.t->store().getInt("ca"), 1) << "the active car is stored as it changes";
    g.waitCarShow();

    g.press(*g.buttons[But::rigth]);
    EXPECT_EQ(C_Menu_Cars::m_carPrevire, 2);
    // Checked both now and after the show ends, since a locked car must not become active at
    // either moment.
    EXPECT_EQ(C_Menu_Cars::m_carActive, 1);
    g.waitCarShow();
    EXPECT_EQ(C_Menu_Cars::m_carActive, 1);
    EXPECT_EQ(g.t->store().getInt("ca"), 1);

    g.stepCars(-2);
    EXPECT_EQ(C_Menu_Cars::m_carActive, 0);
    EXPECT_EQ(g.t->store().getInt("ca"), 0);
}

TEST(C_Menu_Cars, ACarChangeHidesTheOldCarThenGrowsTheNewOne) {
    GarageScene g;
    g.start();

    g.cars->f_CarChangeShow(1);
    EXPECT_TRUE(g.previews[0]->gameObject().activeSelf());
    EXPECT_FALSE(g.previews[1]->gameObject().activeSelf());
    g.cars->f_CarChangeShow(1); // refused while the change runs
    g.t.stepSeconds(0.75f);     // the old car has shrunk out
    EXPECT_FALSE(g.previews[0]->gameObject().activeSelf());
    // The shrink works on x and y only; z stays 1.
    EXPECT_EQ(g.previews[0]->sh_trans()->localScale(), (engine::Vec3{0, 0, 1}));
    EXPECT_TRUE(g.previews[1]->gameObject().activeSelf());
    g.waitCarShow();

    // Had the second call been accepted or queued, the display would have ended on car 2.
    EXPECT_EQ(C_Menu_Cars::m_carPrevire, 1);
    EXPECT_EQ(g.previews[1]->sh_trans()->localScale(), (engine::Vec3{1, 1, 1}));
}

TEST(C_Menu_Cars, ShakingTheLockAgainStartsTheShakeFromTheBeginning) {
    GarageScene g;
    g.start();
    g.cars->f_LockActive();
    g.t.step();
    // The angle after one frame of shaking is the reference. A restarted shake gives the same
    // angle after its own first frame, while one that ran on would be half a second further along.
    const float firstFrame = g.lock->transform().localRotationZ();
    g.t.stepSeconds(0.5f);

    g.cars->f_LockActive();
    g.t.step();

    EXPECT_FLOAT_EQ(g.lock->transform().localRotationZ(), firstFrame);
}

class C_Menu_CarsStoredActive : public ::testing::TestWithParam<int> {};

TEST_P(C_Menu_CarsStoredActive, AStoredActiveCarThatDoesNotExistShowsTheFirstCar) {
    GarageScene g;
    g.t->store().setInt("ca", GetParam());
    g.start();

    EXPECT_EQ(C_Menu_Cars::m_carPrevire, 0);
    EXPECT_EQ(C_Menu_Cars::m_carActive, 0);
    EXPECT_TRUE(g.previews[0]->gameObject().activeSelf());
    EXPECT_EQ(g.t->store().getInt("ca"), GetParam()) << "showing the stored car writes nothing";
}

// One below the first car, one just past the last and one far beyond. The fallback to car 0 lives
// in memory only, so the stored number stays as it was.
INSTANTIATE_TEST_SUITE_P(Values, C_Menu_CarsStoredActive, ::testing::Values(-1, 15, 99));

TEST(C_Menu_Cars, AJumpPastTheLastCarIsRefused) {
    // Only an edited file unlocks car 14 with the cars before it locked.
    GarageScene g;
    g.t->store().setInt("cl14", 0);
    g.t->store().setInt("ca", 14);
    g.start();
    // Car 14 is both active and the last car, so no car follows the active one. Car 13 is locked
    // and offers the jump, but pressing it must start no change.
    g.stepCars(-1);
    ASSERT_EQ(shown(g), (CarButtons{true, false, false, true}));

    g.press(*g.buttons[But::butCarOpenLeft]);

    EXPECT_FALSE(C_Menu_Cars::m_isCarShow);
    EXPECT_EQ(C_Menu_Cars::m_carPrevire, 13);
}

TEST(C_Menu_Cars, AGarageThatGoesAwayLeavesNoCarOrFrameBehind) {
    GarageScene g;
    g.start();
    g.stepCars(1);
    g.press(*g.buttons[But::buyCar]);
    // Both statics have to be set first, or finding them null at the end would prove nothing. They
    // outlive the scene's objects, so a pointer left in them would dangle when the next garage
    // comes up.
    ASSERT_NE(C_Menu_Cars::mc_carActive, nullptr);
    ASSERT_NE(C_Menu_Frames::f_GetFrameActive(), nullptr);

    g.t->destroy(g.menu->gameObject()); // as a scene reload does
    g.t.step();

    EXPECT_EQ(C_Menu_Cars::mc_carActive, nullptr);
    EXPECT_EQ(C_Menu_Frames::f_GetFrameActive(), nullptr);
}

// Play pressed, then an arrow while the view darkens: the garage comes back on the car
// the race ran with, with that car's lock, buttons and skills.
TEST(C_Menu_Cars, AnArrowPressedWhileTheGarageFadesOutLeavesNoTraceOnTheWayBack) {
    struct Case {
        const char* name;
        int unlocked;  // cars 0 to this one are open
        int shownCar;  // the car on display when play is pressed
        But arrow;     // pressed during the fade
        int activeCar; // the car the race runs with and the garage shows on return
    };
    // In the first two cases the arrow leads to a locked car, so the active car does not change.
    // In the last two it leads to an open car, which becomes active at once: from car 1, left
    // makes the race run with car 0.
    const Case cases[] = {
        {"car 0, right onto a locked car", 0, 0, But::rigth, 0},
        {"car 2, right onto a locked car", 2, 2, But::rigth, 2},
        {"car 1, left onto an open car", 1, 1, But::left, 0},
        {"car 3, left onto an open car", 3, 3, But::left, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GarageScene g;
        for (int id = 1; id <= c.unlocked; ++id) {
            g.t->store().setInt("cl" + std::to_string(id), 0);
        }
        g.start();
        g.stepCars(c.shownCar);
        // A detour to the car expected on return records its buttons and skills as the garage
        // normally shows them. The display then goes back to the starting car before play is
        // pressed.
        g.stepCars(c.activeCar - c.shownCar);
        const CarButtons buttons = shown(g);
        const std::vector<std::string> skills = skillTexts(g);
        g.stepCars(c.shownCar - c.activeCar);

        g.press(*g.buttons[But::play]);
        ASSERT_TRUE(g.fader->gameObject().activeSelf());
        g.press(*g.buttons[c.arrow]);
        // Makes sure the arrow was accepted during the fade; if it were ignored, the rest would
        // pass without testing anything.
        ASSERT_NE(C_Menu_Cars::m_carPrevire, c.shownCar);
        g.waitActive(g.level);
        ASSERT_EQ(C_Menu_Cars::m_carActive, c.activeCar);

        C_Core::mc_this->f_ScenaNext(g.menu);
        g.waitActive(g.menu);
        g.waitCarShow();
        EXPECT_EQ(C_Menu_Cars::m_carPrevire, c.activeCar);
        EXPECT_EQ(previewsShown(g), std::vector<int>{c.activeCar});
        EXPECT_EQ(shown(g), buttons);
        EXPECT_EQ(skillTexts(g), skills);
        EXPECT_EQ(leftShown(g), c.activeCar != 0);
        // None of the cases returns on the last car, so a car always lies to the right.
        EXPECT_TRUE(rightShown(g));
    }
}

// The skills panel shows the car coming on display from the first frame of the garage,
// at start-up and on every return, not only once the car has grown in.
TEST(C_Menu_Cars, TheSkillsOfTheCarShowFromTheGaragesFirstFrame) {
    const struct {
        int storedCar;
        std::vector<std::string> skills;
    } cases[] = {
        {0, {"80/95", "18/24", "35/47", "38/41"}},
        {3, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.storedCar);
        GarageScene g;
        for (int id = 1; id <= c.storedCar; ++id) {
            g.t->store().setInt("cl" + std::to_string(id), 0);
        }
        g.t->store().setInt("ca", c.storedCar);
        // A single step stops at the garage's first frame, with the car still growing in.
        g.t.step();
        ASSERT_TRUE(C_Menu_Cars::m_isCarShow);
        const std::vector<std::string> first = skillTexts(g);
        g.waitCarShow();
        const std::vector<std::string> settled = skillTexts(g);
        EXPECT_EQ(first, settled);
        if (!c.skills.empty()) {
            EXPECT_EQ(first, c.skills);
        }

        C_Core::mc_this->f_ScenaNext(g.level);
        g.waitActive(g.level);
        for (C_Menu_ProgressItem* bar : g.bars) {
            // The texts are blanked while the garage is away, so what is read on return must have
            // been written again and cannot be left over from the first visit.
            bar->mh_textValueMax_Vs_ValueTraining->setText("");
        }
        C_Core::mc_this->f_ScenaNext(g.menu);
        g.waitActive(g.menu);
        ASSERT_TRUE(C_Menu_Cars::m_isCarShow);
        EXPECT_EQ(skillTexts(g), settled);
    }
}

} // namespace
