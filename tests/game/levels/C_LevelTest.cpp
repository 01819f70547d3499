/*
 * Drives the level screen as a player would: the map is opened through the root, buttons are
 * clicked or tapped, and frames are stepped until the expected screen is active. The checks read
 * state the game keeps in statics, such as the active screen, the page number, the background
 * offset and the click event. Sounds are compared as a list of one-shots, so the tests clear the
 * recorded events just before the action they examine.
 */
#include "game/levels/C_Level.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/world/World.h"
#include "game/levels/C_LevelBubble.h"
#include "game/levels/C_LevelBut.h"
#include "game/levels/C_LevelControler.h"
#include "game/levels/C_LevelItem.h"
#include "game/progress/C_db.h"
#include "game/shell/C_Core.h"
#include "game/shell/C_Events.h"
#include "tests/game/levels/LevelMapScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using But = C_Enums::ButtonMenu;
using levels_test::LevelMapScene;
using testing_support::TestWorld;

namespace {

struct LevelScreen : ::testing::Test {
    TestWorld t;
    LevelMapScene scene{t};

    // The clip is tested before its name is read, so a source that has no clip yet gives false
    // instead of a null access.
    bool loopPlays() {
        engine::AudioSource& loop = scene.f_LoopSource();
        return loop.isPlaying() && loop.clip() && loop.clip()->name == "Sound/Common/2_levelBulba";
    }
};

} // namespace

TEST_F(LevelScreen, StartsInactiveAndShowsItselfWithItsLoopAndScrollingBackground) {
    EXPECT_FALSE(scene.level->gameObject().activeSelf());
    EXPECT_EQ(C_Level::mc_this, scene.level);
    EXPECT_FALSE(loopPlays());

    scene.f_OpenMap();
    EXPECT_TRUE(scene.level->gameObject().activeSelf());
    EXPECT_TRUE(scene.bubble->gameObject().activeSelf());
    EXPECT_TRUE(loopPlays());
    // One listener means one click is handled once. After leaving, the event compares equal to
    // nullptr, which is how an event without listeners looks.
    EXPECT_EQ(C_Events::E_ButtonMenuClick->size(), 1u);

    const float start = C_Level::m_waveX;
    // The map may already have scrolled for a frame when it becomes active. The speed is 0.08 a
    // second at 60 frames a second, so the limit is two frames' worth, about 0.0027.
    EXPECT_LT(start, 0.08f / 60.0f * 2);
    t.step(60);
    EXPECT_NEAR(C_Level::m_waveX - start, 0.08f, 1e-5f);
    EXPECT_EQ(scene.background->material().textureOffset, (engine::Vec2{C_Level::m_waveX, 0}));
}

TEST_F(LevelScreen, LeavingStopsTheLoopAndTheClicks) {
    scene.f_OpenMap();
    scene.f_CloseMap();
    EXPECT_FALSE(scene.level->gameObject().activeSelf());
    EXPECT_FALSE(loopPlays());
    EXPECT_EQ(C_Events::E_ButtonMenuClick, nullptr);

    t->audio().clearEvents();
    // Raising the event with nobody listening must do nothing; a listener left behind would turn
    // to page 1 and play a sound.
    C_Events::f_buttonMenuClick(But::rigth);
    EXPECT_EQ(C_LevelControler::m_pagePointActive, 0);
    EXPECT_TRUE(scene.f_OneShots().empty());
}

TEST_F(LevelScreen, ReopeningRestartsTheBackgroundAndKeepsTheMenuMusic) {
    scene.f_OpenMap();
    // Two seconds move the offset by about 0.16, far above the limit checked below, so a
    // background that merely carried on would fail.
    t.step(120);
    scene.f_CloseMap();
    scene.f_OpenMap();
    EXPECT_LT(C_Level::m_waveX, 0.08f / 60.0f * 2);
    const engine::AudioSource& music = *t->find("au_music")->getComponent<engine::AudioSource>();
    // Ends the test before the next line would read a name through a null clip.
    ASSERT_NE(music.clip(), nullptr);
    EXPECT_EQ(music.clip()->name, "Sound/Music/menu");
    EXPECT_TRUE(music.isPlaying());
}

TEST_F(LevelScreen, ClicksPlayTheirSoundAndLeadOn) {
    struct Case {
        But but;
        const char* sound; // empty: none
        int page;
        const A_Scena* next;
    };
    const Case cases[] = {
        {But::rigth, "Sound/Common/1_butOther", 1, nullptr},
        {But::left, "Sound/Common/1_butOther", 0, nullptr},
        {But::buyCar, "", 0, nullptr},
        {But::miss, "", 0, nullptr},
        {But::quit, "Sound/Common/1_butOther", 0, scene.menu},
        {But::play, "Sound/Common/0_butSelect", 0, scene.race},
    };
    // All rows share one scene, so the order counts: rigth ends on page 1 and the left row after
    // it expects page 0 again.
    for (const Case& c : cases) {
        SCOPED_TRACE("button " + std::to_string(static_cast<int>(c.but)));
        scene.f_OpenMap();
        t->audio().clearEvents();
        C_Events::f_buttonMenuClick(c.but);
        const std::vector<std::string> expected =
            *c.sound ? std::vector<std::string>{c.sound} : std::vector<std::string>{};
        // The whole list is compared, so an extra sound fails just as a missing one does.
        EXPECT_EQ(scene.f_OneShots(), expected);
        EXPECT_EQ(C_LevelControler::m_pagePointActive, c.page);
        if (c.next) {
            scene.f_StepUntilActive(c.next);
        } else {
            // When no switch is expected, two seconds pass before the check, so that a switch
            // begun by mistake has time to show.
            t.stepSeconds(2.0f);
            EXPECT_EQ(C_Core::mc_scenaActive, scene.level);
        }
    }
}

TEST_F(LevelScreen, BackButtonReturnsToTheMenu) {
    scene.f_OpenMap();
    scene.f_Tap(scene.butBack->gameObject());
    scene.f_FinishPress();
    scene.f_StepUntilActive(scene.menu);
    // The first activation is the root showing the menu in the scene's first frame, the second is
    // this return.
    EXPECT_EQ(scene.menu->m_activations, 2);
}

TEST_F(LevelScreen, StarsWonInARaceShowWhenTheMapOpensAgain) {
    scene.f_OpenMap();
    // The tap is needed for more than reaching the race: it selects the level, and
    // f_UpdataLevelData below is given only the result, not the level it belongs to.
    scene.f_Tap(scene.tiles[0]->gameObject());
    scene.f_FinishPress();
    scene.f_StepUntilActive(scene.race);
    C_db::f_UpdataLevelData(2); // what the finish screen records for a win with two lives

    C_Core::mc_this->f_ScenaNext(scene.level);
    scene.f_StepUntilActive(scene.level);
    const C_LevelItem& won = *scene.tiles[0];
    EXPECT_EQ(won.m_isLock, 2);
    EXPECT_EQ(won.mh_star[0]->sprite(), scene.sp.starOn);
    EXPECT_EQ(won.mh_star[1]->sprite(), scene.sp.starOn);
    EXPECT_EQ(won.mh_star[2]->sprite(), scene.sp.starOff);
    EXPECT_EQ(won.mh_panel->color(), (engine::Color{1, 1, 1, 1}));
    // A win also opens the next level, but only that one: the third tile stays locked.
    EXPECT_EQ(scene.tiles[1]->m_isLock, C_LevelItem::kOpen);
    EXPECT_EQ(scene.tiles[2]->m_isLock, C_LevelItem::kLocked);
}
