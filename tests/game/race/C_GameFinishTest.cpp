/*
 * Plays whole races through RaceScene and checks what the finish leaves behind: saved level data,
 * crystals, stars, sounds, buttons and event subscriptions. The usual path is endRace, which runs
 * a short race and forces its outcome, then showResult, which steps the world until the result
 * sequence is over, and then either the checks or a tap on a button. That order matters, because a
 * button tapped before the sequence is over animates but leads nowhere. Part of the checked state
 * is static in the game classes, so it is not tied to one finish object.
 */
#include "game/race/C_GameFinish.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/SettingsStore.h"
#include "engine/world/World.h"
#include "game/levels/C_LevelItem.h"
#include "game/progress/C_db.h"
#include "game/race/C_Game.h"
#include "game/race/C_GameCar.h"
#include "game/race/C_GameFinishButton.h"
#include "game/race/C_GamePanelRed.h"
#include "game/shell/C_Constants.h"
#include "game/shell/C_Events.h"
#include "game/shell/C_Fader.h"
#include "tests/game/race/RaceScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using race_test::RaceScene;
using testing_support::TestWorld;
using Status = C_Enums::StatusGame;

namespace {

constexpr const char* kSoundShow = "Sound/Common/3_showFrame";

struct RaceFinish : ::testing::Test {
    // The world is declared first because the scene is built on it. gtest makes a new fixture for
    // each test, so both start over.
    TestWorld t;
    RaceScene s{t};

    // A race of car 12 (5 lives) that ends with the lives left and the crystals collected.
    void endRace(bool _win, int _lives, int _level = 0) {
        s.f_OpenRace(_level, 12);
        s.f_StartRace();
        t.step(30);
        // Written after the 30 steps, so these values replace whatever the race has done so far,
        // and before the finish call, so the outcome is worked out from them.
        s.red->m_stepCur = _lives;
        s.car->mm_takeCristal = {2, 0, 1, 0, 5};
        _win ? s.game->f_FinishOK() : s.game->f_FinishEND();
        // Cleared last, so the sound counts in the tests cover what plays after the finish call of
        // the latest race.
        s.f_ClearSounds();
    }
    // Steps until the buttons are up and lead somewhere.
    void showResult() {
        // The result object appears once the car has come to rest, and the buttons respond once
        // ShowResult is over, hence two waits. Both are bounded, 300 steps being 5 s at 60 steps a
        // second, so a result that fails to come ends in a failure and not in an endless loop.
        ASSERT_TRUE(s.f_StepUntil([&] { return s.finish->mh_obFinishResult->activeSelf(); }, 300));
        ASSERT_TRUE(s.f_StepUntil([&] { return !s.finish->isSequenceRunning("ShowResult"); }, 900));
    }
    // The scene holds its buttons as components and the stars as transforms, hence the two
    // overloads.
    static bool shown(const engine::Component& _component) {
        return _component.gameObject().activeSelf();
    }
    static bool shown(const engine::Transform* _trans) { return _trans->gameObject().activeSelf(); }
    size_t subscribers() const {
        // The event is a pointer that can be null, which counts as no subscribers.
        return C_Events::E_ButtonMenuClick ? C_Events::E_ButtonMenuClick->size() : 0;
    }
    // The raw stored string, so comparing it before and after a race shows a change in any level's
    // entry.
    std::string levelData() { return t->store().getString("ld"); }
    int cristals() {
        int total = 0;
        for (int color = 0; color < C_Enums::kCristalColorCount; ++color) {
            total += C_db::f_GetCristalCount(static_cast<C_Enums::CristalColor>(color));
        }
        return total;
    }
};

} // namespace

// Plays four wins in a row in one world, each on the next level, so the save has to grow from race
// to race without losing the earlier results.
TEST_F(RaceFinish, AWinStoresTheCrystalsAndTheStarsOfTheLivesLeft) {
    struct Case {
        int lives;
        int stars;
    };
    // Three lives or more give three stars; below that there is one star for each life left.
    const Case cases[] = {{5, 3}, {3, 3}, {2, 2}, {1, 1}};
    int level = 0;
    for (const Case& c : cases) {
        endRace(true, c.lives, level);
        showResult();
        std::vector<std::string> entries = C_db::f_GetLevelData();
        EXPECT_EQ(entries[static_cast<size_t>(level)], std::to_string(c.stars)) << c.lives;
        EXPECT_EQ(entries[static_cast<size_t>(level) + 1], "9") << c.lives; // the next one opens
        // The 5 purpur crystals set in endRace add up over the races: 5 after level 0, 20 after
        // level 3.
        EXPECT_EQ(C_db::f_GetCristalCount(C_Enums::CristalColor::purpur), 5 * (level + 1));
        for (size_t i = 0; i < 3; ++i) {
            const engine::Transform* star = s.finish->mmh_starWin[i];
            const bool won = static_cast<int>(i) < c.stars;
            // With 2 lives, stars 0 and 1 are shown at scale 1.8, while star 2 stays hidden at
            // scale 0.
            EXPECT_EQ(shown(star), won) << c.lives << " star " << i;
            EXPECT_FLOAT_EQ(star->localScale().x, won ? 1.8f : 0.0f);
        }
        EXPECT_EQ(s.f_OneShotCount("Sound/Common/13_starAdd"), c.stars);
        EXPECT_EQ(s.f_OneShotCount(kSoundShow), 2);
        EXPECT_TRUE(shown(s.finish->mh_transWin));
        EXPECT_FLOAT_EQ(s.finish->mh_transWin->localScale().x, 1.0f);
        EXPECT_FALSE(shown(s.finish->mh_transLose));
        EXPECT_TRUE(shown(*s.butMenu));
        EXPECT_TRUE(shown(*s.butNext));
        EXPECT_FALSE(shown(*s.butRestart));
        EXPECT_GE(s.finish->mh_spRenFon->color().a, 0.55f);
        // One subscription in each round: if leaving a race did not end the old one, the count
        // would climb to 4 by the last case.
        EXPECT_EQ(subscribers(), 1u);
        s.f_LeaveRaceTo(*s.level);
        ++level;
    }
}

TEST_F(RaceFinish, ALossStoresNothingAndTheLettersJumpInOneAfterTheOther) {
    // Read before the race is opened, so opening, driving and losing together must leave the save
    // unchanged.
    const std::string before = levelData();
    endRace(false, 0);
    ASSERT_TRUE(s.f_StepUntil([&] { return s.finish->isSequenceRunning("ShowResultLose"); }, 300));
    std::vector<float> highest(s.finish->mmh_loseBukvu.size(), 0.0f);
    std::vector<int> order;
    while (s.finish->isSequenceRunning("ShowResultLose")) {
        t.step();
        for (size_t i = 0; i < highest.size(); ++i) {
            const float y = s.finish->mmh_loseBukvu[i]->localPosition().y;
            // A letter is noted when it is above 0 and was not the last one noted. Letters in the
            // air together for several steps would alternate in the list, as in 0, 1, 0, 1, and
            // fail the comparison with 0 to 6.
            if (y > 0.0f && (order.empty() || order.back() != static_cast<int>(i))) {
                order.push_back(static_cast<int>(i));
            }
            highest[i] = std::max(highest[i], y);
        }
    }
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    const float heights[] = {1.3777f, 1.34f, 1.3777f, 1.3023f, 1.34f, 1.3023f, 1.34f};
    for (size_t i = 0; i < highest.size(); ++i) {
        // Heights are sampled once a step and the top of a jump can fall between two steps, so the
        // measured peak may be slightly low.
        EXPECT_NEAR(highest[i], heights[i], 0.02f) << i;
        EXPECT_NEAR(s.finish->mmh_loseBukvu[i]->localPosition().y, 0.0f, 1e-3f);
    }
    EXPECT_EQ(s.finish->mh_transLose->localScale(), (engine::Vec3{1, 1, 1}));
    EXPECT_EQ(s.f_OneShotCount("Sound/Common/14_finish_lose_bykva"), 7);
    EXPECT_EQ(s.f_OneShotCount("Sound/Common/15_finish_lose"), 1);
    showResult();
    EXPECT_FALSE(shown(s.finish->mh_transWin));
    EXPECT_TRUE(shown(*s.butMenu));
    EXPECT_FALSE(shown(*s.butNext));
    EXPECT_TRUE(shown(*s.butRestart));
    EXPECT_EQ(std::count_if(s.finish->mmh_starWin.begin(), s.finish->mmh_starWin.end(),
                            [](const engine::Transform* star) { return shown(star); }),
              0);
    EXPECT_EQ(levelData(), before);
    // The car held 2 + 0 + 1 + 0 + 5 = 8 crystals when the race was lost, and none of them reach
    // the store.
    EXPECT_EQ(cristals(), 0);
}

TEST_F(RaceFinish, APressBeforeTheButtonsAreUpAnimatesButLeadsNowhere) {
    endRace(false, 0);
    // Catches the moment when the menu button has grown past half its size but ShowButtons is
    // still running, so there is something to tap that must not yet lead away.
    ASSERT_TRUE(s.f_StepUntil(
        [&] {
            return s.finish->isSequenceRunning("ShowButtons") &&
                   s.butMenu->transform().localScale().x > 0.5f;
        },
        900));
    s.f_TapOn(s.butMenu->gameObject());
    EXPECT_TRUE(s.butMenu->isSequenceRunning("Click"));
    // Longer than the 0.13 s of the press animation, so the click has run its full course before
    // the checks that nothing followed from it.
    t.stepSeconds(0.2f);
    EXPECT_FALSE(s.butMenu->isSequenceRunning("Click"));
    EXPECT_FALSE(s.fader->gameObject().activeSelf());
    EXPECT_TRUE(s.game->gameObject().activeSelf());
    EXPECT_EQ(s.f_OneShotCount("Sound/Common/1_butOther"), 0);
}

TEST_F(RaceFinish, TheButtonsLeadToTheMenuOrTheLevelMapThroughTheFader) {
    struct Case {
        bool win;
        // A pointer to member, so the table can name a button without a scene at hand; s.*c.button
        // picks it from the fixture's scene.
        C_GameFinishButton* RaceScene::*button;
        const char* sound;
    };
    const Case cases[] = {
        {true, &RaceScene::butMenu, "Sound/Common/1_butOther"},
        {true, &RaceScene::butNext, "Sound/Common/0_butSelect"},
        {false, &RaceScene::butMenu, "Sound/Common/1_butOther"},
    };
    for (const Case& c : cases) {
        endRace(c.win, 2);
        showResult();
        const bool toMenu = c.button == &RaceScene::butMenu;
        // Read before the tap, so the checks below see just the change: one more activation for
        // the target screen and none for the other.
        const int menus = s.menu->m_activations, levels = s.level->m_activations;
        s.f_TapOn((s.*c.button)->gameObject());
        t.stepSeconds(0.2f);
        EXPECT_EQ(s.f_OneShotCount(c.sound), 1);
        EXPECT_TRUE(s.fader->gameObject().activeSelf());
        // The race is still active when the fader appears and is switched off later, so this waits
        // for the change, up to 120 steps or 2 s.
        ASSERT_TRUE(s.f_StepUntil([&] { return !s.game->gameObject().activeSelf(); }, 120));
        EXPECT_EQ(s.menu->m_activations, menus + (toMenu ? 1 : 0));
        EXPECT_EQ(s.level->m_activations, levels + (toMenu ? 0 : 1));
        EXPECT_FALSE(shown(*s.finish));
        EXPECT_EQ(subscribers(), 0u); // the finish screen no longer listens
        t.stepSeconds(1.0f);
    }
}

TEST_F(RaceFinish, RestartBeginsTheSameLevelAgainAtOnce) {
    endRace(false, 0, 6);
    showResult();
    // Moved away from its resting place on purpose; otherwise the check for 1.44 below could pass
    // without the restart having put it back.
    s.finishLine->transform().setLocalPosition({0, -0.5f, 0});
    const std::string before = levelData();
    s.f_TapOn(s.butRestart->gameObject());
    // Just past the 0.13 s of the press. A restart does not go through the fader, so the new race
    // must be waiting already.
    t.stepSeconds(0.15f);
    EXPECT_EQ(s.f_OneShotCount("Sound/Common/1_butOther"), 1);
    EXPECT_FALSE(s.fader->gameObject().activeSelf());
    EXPECT_TRUE(s.game->gameObject().activeSelf());
    EXPECT_EQ(C_Game::me_statusGame, Status::wait);
    EXPECT_TRUE(s.game->mh_boxStart->enabled());
    // Car 12 starts with 5 lives, and endRace had set them to 0.
    EXPECT_EQ(s.red->m_stepCur, 5);
    EXPECT_FALSE(shown(*s.finish));
    EXPECT_FALSE(s.finishLine->activeSelf());
    EXPECT_FLOAT_EQ(s.finishLine->transform().localPosition().y, 1.44f);
    EXPECT_FALSE(C_GameFinish::m_isWin);
    EXPECT_EQ(subscribers(), 0u);
    EXPECT_EQ(C_LevelItem::m_levelSelected, 6);
    EXPECT_EQ(levelData(), before);
    // And it can be driven again.
    s.f_StartRace();
    EXPECT_EQ(C_Game::me_statusGame, Status::pull);
}

TEST_F(RaceFinish, AResetHidesEverythingOfTheFinish) {
    // Three lives win all three stars, so each star is shown and has to be hidden again by the
    // reset.
    endRace(true, 3);
    showResult();
    s.finish->f_Reset();
    EXPECT_FALSE(C_GameFinish::m_isWin);
    for (const C_GameFinishButton* button : {s.butMenu, s.butNext, s.butRestart}) {
        EXPECT_FALSE(shown(*button));
    }
    for (const engine::Transform* star : s.finish->mmh_starWin) {
        EXPECT_FALSE(shown(star));
        EXPECT_EQ(star->localScale(), (engine::Vec3{0, 0, 1}));
    }
    EXPECT_FALSE(s.finish->mh_obFinishResult->activeSelf());
    EXPECT_EQ(s.finish->mh_spRenFon->color(), (engine::Color{0, 0, 0, 0}));
    EXPECT_FALSE(shown(s.finish->mh_transWin));
    EXPECT_FALSE(shown(s.finish->mh_transLose));
    EXPECT_FALSE(shown(*s.finish));
    EXPECT_FALSE(s.finishLine->activeSelf());
    EXPECT_EQ(subscribers(), 0u);
}

namespace {
// Records the raised values in order, so a test can tell a missing click from a doubled or a wrong
// one.
struct ClickListener {
    std::vector<C_Enums::ButtonMenu> clicks;
    void OnButtonMenuClick(C_Enums::ButtonMenu _but) { clicks.push_back(_but); }
};
} // namespace

TEST_F(RaceFinish, AButtonShrinksFor013SecondsThenRaisesItsValue) {
    s.f_OpenRace();
    // Brings the screen up by hand, without a finished race, so the button can be clicked while
    // the finish runs no result sequence of its own.
    for (engine::GameObject* object :
         {&s.finish->gameObject(), s.finish->mh_obFinishResult, &s.butNext->gameObject()}) {
        object->setActive(true);
    }
    ClickListener listener;
    C_Events::f_Subscribe<&ClickListener::OnButtonMenuClick>(listener);
    s.butNext->f_Click();
    // The shrink is applied within f_Click itself, before a step has passed.
    EXPECT_EQ(s.butNext->transform().localScale(),
              (engine::Vec3{C_Constants::kPressScale, C_Constants::kPressScale, 1}));
    t.step(7); // 0.117 s
    EXPECT_TRUE(listener.clicks.empty());
    // The eighth step brings the time to 0.133 s, past 0.13, and in that same step the scale
    // returns to 1 and the value is raised.
    t.step();
    EXPECT_EQ(s.butNext->transform().localScale(), (engine::Vec3{1, 1, 1}));
    EXPECT_EQ(listener.clicks, (std::vector<C_Enums::ButtonMenu>{C_Enums::ButtonMenu::play}));
    // The listener is a local variable while the event outlives the test, so it has to be taken
    // off before it goes out of scope.
    C_Events::f_Unsubscribe<&ClickListener::OnButtonMenuClick>(listener);
}
