#include "tests/content/scene/ContentScene.h"

#include "engine/core/AnimationCurve.h"
#include "game/garage/C_Menu_Cars.h"
#include "game/garage/C_Menu_Frames.h"
#include "game/race/C_GameCar.h"
#include "game/race/C_GameFinish.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace content_test {
namespace {

struct EndValues {
    const char* name;
    const engine::AnimationCurve* curve;
    float atStart;
    float atEnd;
};

TEST(SceneCurves, StartAndEndWhereTheAnimationsNeedThem) {
    ContentScene scene;
    const C_GameCar& car = *C_GameCar::mc_this;
    const C_Menu_Cars& cars = *C_Menu_Cars::mc_this;
    const C_GameFinish& finish = *C_GameFinish::mc_this;
    const EndValues cases[] = {
        {"side change course", &car.mac_carPovorotWidth, -1.0f, 1.0f},
        {"side change tilt", &car.mac_carPovorotRot, 0.0f, 0.0f},
        {"car show", &cars.mac_show, 0.0f, 1.0f},
        {"car hide", &cars.mac_hide, 1.0f, 0.0f},
        {"lock shake", &cars.mac_lockActive, 0.0f, 0.0f},
        {"frame show", &C_Menu_Frames::mc_this->mac_show, 0.0f, 1.0f},
        {"win show", &finish.mac_winShow, 0.0f, 1.0f},
        {"letter jump", &finish.mac_loseShowBukva, 0.0f, 0.0f},
        {"lose pulse", &finish.mac_loseShowBukvaScale, 0.0f, 0.0f},
    };
    for (const EndValues& c : cases) {
        EXPECT_FLOAT_EQ(c.curve->evaluate(0.0f), c.atStart) << c.name;
        EXPECT_FLOAT_EQ(c.curve->evaluate(1.0f), c.atEnd) << c.name;
        // A step that overshoots 1 in its last frame still reads the end value.
        EXPECT_FLOAT_EQ(c.curve->evaluate(1.05f), c.atEnd) << c.name;
    }
}

// The curves that start and end at 0 move in between: the car tilts, the lock shakes,
// a letter hops up and the lose word swells.
TEST(SceneCurves, MovementsRiseInBetween) {
    ContentScene scene;
    const engine::AnimationCurve* moving[] = {
        &C_GameCar::mc_this->mac_carPovorotRot, &C_Menu_Cars::mc_this->mac_lockActive,
        &C_GameFinish::mc_this->mac_loseShowBukva, &C_GameFinish::mc_this->mac_loseShowBukvaScale};
    for (const engine::AnimationCurve* curve : moving) {
        float highest = 0.0f;
        for (int i = 1; i < 20; ++i) {
            highest = std::max(highest, curve->evaluate(static_cast<float>(i) / 20.0f));
        }
        EXPECT_GT(highest, 0.1f);
    }
}

// The side change moves steadily from one side to the other.
TEST(SceneCurves, SideChangeCourseNeverTurnsBack) {
    ContentScene scene;
    const engine::AnimationCurve& course = C_GameCar::mc_this->mac_carPovorotWidth;
    for (int i = 1; i <= 20; ++i) {
        const float before = course.evaluate(static_cast<float>(i - 1) / 20.0f);
        EXPECT_GE(course.evaluate(static_cast<float>(i) / 20.0f), before) << i;
    }
}

} // namespace
} // namespace content_test
