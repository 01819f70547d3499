/*
 * Checks the three bars of the race panel: red for the lives left, green and blue for timers that
 * a collected diamond starts. The tests act through the panel, with calls such as f_Poke and
 * f_SetFullProgress, and then compare a bar's stored step with the scale of its fill. A timer
 * lives in two places, the m_isWork flag and a running sequence, and leaving a race ends the
 * sequence while the flag waits for the next reset. The last test covers another duty of the bars,
 * holding their place on the screen while the camera zooms.
 */
#include "game/race/C_GamePanel.h"
#include "game/race/C_Game.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/world/World.h"
#include "game/race/C_GamePanelBlue.h"
#include "game/race/C_GamePanelGreen.h"
#include "game/race/C_GamePanelRed.h"
#include "tests/game/race/RaceScene.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

using race_test::RaceScene;
using testing_support::TestWorld;
using Color = C_Enums::CristalColor;

namespace {

struct RacePanels : ::testing::Test {
    TestWorld t;
    RaceScene s{t};

    // The visible part of a bar is its first child, whose x scale runs from 0 for empty to 1 for
    // full.
    static float fill(const engine::Component& _bar) {
        return _bar.gameObject().transform().child(0).localScale().x;
    }
    // Counts the timer bars that run a sequence of this name, so a result of 1 also shows that the
    // other bar does not run it.
    size_t running(const std::string& _name) const {
        size_t count = 0;
        for (const engine::Component* bar :
             {static_cast<engine::Component*>(s.green), static_cast<engine::Component*>(s.blue)}) {
            count += bar->isSequenceRunning(_name);
        }
        return count;
    }
};

} // namespace

TEST_F(RacePanels, TheRedBarShowsTheLivesLeftOutOfFive) {
    // Unusual y and z scales, so the checks below can show that redrawing the bar changes x alone.
    s.red->mh_value->setLocalScale({1, 0.5f, 2});
    s.f_OpenRace(0, 6); // 3 lives
    EXPECT_EQ(s.red->m_stepMax, 5);
    EXPECT_EQ(s.red->m_stepCur, 3);
    // 3 lives of 5 fill 3 / 5 = 0.6 of the bar, even though this car starts with no more than 3.
    EXPECT_FLOAT_EQ(fill(*s.red), 0.6f);
    EXPECT_EQ(s.panel->f_Poke(), 2);
    EXPECT_EQ(s.panel->f_Poke(), 1);
    EXPECT_FLOAT_EQ(fill(*s.red), 0.2f);
    EXPECT_EQ(s.panel->f_Poke(), 0);
    EXPECT_FLOAT_EQ(fill(*s.red), 0.0f);
    EXPECT_EQ(s.red->mh_value->localScale().y, 0.5f);
    EXPECT_EQ(s.red->mh_value->localScale().z, 2.0f);
    // Nothing below 0.
    s.red->mh_value->setLocalScale({0.7f, 0.5f, 2});
    // At 0 lives a poke changes neither the count nor the bar: the 0.7 set by hand would become 0
    // if the bar were redrawn.
    EXPECT_EQ(s.panel->f_Poke(), 0);
    EXPECT_EQ(s.red->m_stepCur, 0);
    EXPECT_FLOAT_EQ(fill(*s.red), 0.7f);
}

TEST_F(RacePanels, SetHpTakesACarsLivesWithoutRedrawing) {
    s.f_OpenRace(0, 0);
    const float before = fill(*s.red);
    s.panel->f_SetHp(14);
    EXPECT_EQ(s.red->m_stepCur, 5);
    // The count is already 5 here, but the fill keeps its old scale; f_Poke, in contrast, updates
    // both.
    EXPECT_EQ(fill(*s.red), before);
}

TEST_F(RacePanels, StarsForTheLivesLeft) {
    s.f_OpenRace();
    // Even 0 lives give one star, and from 3 lives on the number stays at three.
    const int stars[] = {1, 1, 2, 3, 3, 3}; // by lives 0 to 5
    for (int lives = 0; lives <= 5; ++lives) {
        s.red->m_stepCur = lives;
        EXPECT_EQ(s.panel->f_GetLifeForStart(), stars[lives]) << lives;
    }
}

TEST_F(RacePanels, ADiamondRunsItsColoursTimerForAbout43Seconds) {
    struct Case {
        Color color;
        A_GamePanelTimer* bar;
        const char* sequence;
    };
    s.f_OpenRace();
    const Case cases[] = {{Color::green, s.green, "PullPovorot"}, {Color::blue, s.blue, "PullUp"}};
    for (const Case& c : cases) {
        // The captured log is emptied for each colour, so a name logged in an earlier round cannot
        // satisfy the check.
        engine::Log::clearCapture();
        s.panel->f_SetFullProgress(c.color);
        EXPECT_TRUE(engine::Log::contains(C_Enums::ToString(c.color)));
        EXPECT_TRUE(c.bar->m_isWork);
        EXPECT_EQ(running(c.sequence), 1u);
        // Fill 1 down by 0.233 a second: 257.5 frames; the first step ran at once.
        t.step(256);
        // With the immediate first step, 257 steps of 0.233 / 60 have been taken, about 0.998 in
        // all, so roughly 0.002 is left. The next step goes below 0 and ends the timer.
        EXPECT_TRUE(c.bar->m_isWork) << c.sequence;
        EXPECT_GT(fill(*c.bar), 0.0f);
        EXPECT_NEAR(fill(*c.bar), c.bar->m_stepCur, 1e-6f);
        t.step(2);
        EXPECT_FALSE(c.bar->m_isWork) << c.sequence;
        EXPECT_LE(c.bar->m_stepCur, 0.0f);
        EXPECT_EQ(running(c.sequence), 0u);
    }
}

TEST_F(RacePanels, ASecondDiamondRefillsTheRunningTimer) {
    s.f_OpenRace();
    s.panel->f_SetFullProgress(Color::green);
    t.step(100);
    // 101 steps have taken about 0.39, leaving 0.61.
    ASSERT_LT(s.green->m_stepCur, 0.7f);
    s.panel->f_SetFullProgress(Color::green);
    // Exactly 1, so a refill takes no step at once, unlike a fresh start. That is why 257 more
    // steps still leave the timer working here, where 256 were the limit above.
    EXPECT_EQ(s.green->m_stepCur, 1.0f);
    EXPECT_EQ(running("PullPovorot"), 1u);
    t.step(257);
    EXPECT_TRUE(s.green->m_isWork);
    t.step(2);
    EXPECT_FALSE(s.green->m_isWork);
}

// These colours are still logged by the panel, but neither timer starts.
TEST_F(RacePanels, OtherDiamondColoursStartNoTimer) {
    s.f_OpenRace();
    for (const Color color : {Color::red, Color::yellow, Color::purpur}) {
        engine::Log::clearCapture();
        s.panel->f_SetFullProgress(color);
        EXPECT_TRUE(engine::Log::contains(C_Enums::ToString(color)));
        EXPECT_FALSE(s.green->m_isWork);
        EXPECT_FALSE(s.blue->m_isWork);
    }
}

TEST_F(RacePanels, LeavingTheRaceEndsATimerAndTheNextResetClearsIt) {
    s.f_OpenRace();
    s.panel->f_SetFullProgress(Color::blue);
    t.step(10);
    s.f_LeaveRaceTo(*s.level);
    EXPECT_EQ(running("PullUp"), 0u);
    // The flag outlives the sequence, so after leaving a race m_isWork alone does not tell whether
    // a bar is draining.
    EXPECT_TRUE(s.blue->m_isWork);
    s.f_OpenRace();
    EXPECT_FALSE(s.blue->m_isWork);
    EXPECT_EQ(s.blue->m_stepCur, 0.0f);
    EXPECT_EQ(fill(*s.blue), 0.0f);
    // A new diamond starts the timer again.
    s.panel->f_SetFullProgress(Color::blue);
    EXPECT_EQ(running("PullUp"), 1u);
}

namespace {

// Where a bar lies on the screen: its pivot and the far corner of a unit box at its
// scale, in pixels.
struct ScreenRect {
    engine::Vec3 pivot, corner;
};

ScreenRect onScreen(const engine::Camera& _camera, const engine::Component& _bar) {
    const engine::Transform& trans = _bar.transform();
    const engine::Vec3 p = trans.position();
    const engine::Vec3 s = trans.lossyScale();
    // The scale is added to the pivot in world units before both points are projected, so the
    // corner reacts to the bar's size and the pivot to its place.
    return {_camera.worldToScreenPoint(p), _camera.worldToScreenPoint({p.x + s.x, p.y + s.y, p.z})};
}

// Allows half a pixel of rounding in each coordinate.
void expectSameRect(const ScreenRect& _a, const ScreenRect& _b) {
    EXPECT_NEAR(_a.pivot.x, _b.pivot.x, 0.5f);
    EXPECT_NEAR(_a.pivot.y, _b.pivot.y, 0.5f);
    EXPECT_NEAR(_a.corner.x, _b.corner.x, 0.5f);
    EXPECT_NEAR(_a.corner.y, _b.corner.y, 0.5f);
}

} // namespace

// As the camera zooms out with the speed, the bars keep their place and size on the
// screen: at rest, at several speeds and while the car rolls out after the race.
TEST_F(RacePanels, TheBarsStayInTheirPlaceOnTheScreenAtEveryZoom) {
    s.f_OpenRace(0, 14);
    const engine::Component* bars[] = {s.red, s.green, s.blue};
    // Taken before the start, while the car stands and the view is at its narrowest, as the
    // reference for all later checks.
    std::vector<ScreenRect> atRest;
    for (const engine::Component* bar : bars) {
        atRest.push_back(onScreen(*s.camera, *bar));
    }
    s.f_StartRace();
    std::vector<float> sizes;
    for (int check = 0; check < 6; ++check) {
        t.stepSeconds(0.8f);
        sizes.push_back(s.camera->orthographicSize());
        for (size_t i = 0; i < std::size(bars); ++i) {
            SCOPED_TRACE(testing::Message() << "size " << sizes.back() << " bar " << i);
            expectSameRect(onScreen(*s.camera, *bars[i]), atRest[i]);
        }
    }
    // Makes sure the view did widen, from 1 at rest to more than 2; with an unchanged camera the
    // comparisons above would prove nothing.
    EXPECT_GT(sizes.back(), 2.0f);
    s.game->f_FinishOK();
    t.stepSeconds(0.5f);
    // After the finish the car slows and the view narrows again, so the bars are now checked in
    // the other direction too.
    ASSERT_LT(s.camera->orthographicSize(), sizes.back());
    for (size_t i = 0; i < std::size(bars); ++i) {
        expectSameRect(onScreen(*s.camera, *bars[i]), atRest[i]);
    }
}
