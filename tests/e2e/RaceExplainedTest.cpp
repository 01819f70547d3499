// What explains the race in the real game: how to play over the road of every race until
// the first win and never after, gone with the first touch and never over the car; the
// level's number on the start hint; the race's crystal counter, which is what a win adds
// to the player's crystals; the line under a win's stars.
#include "tests/e2e/E2eGame.h"

#include "content/scene/SceneNames.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/world/World.h"
#include "game/levels/C_LevelItem.h"
#include "game/progress/C_db.h"
#include "game/race/C_Game.h"
#include "game/race/C_GameCar.h"
#include "game/race/C_GameFinish.h"
#include "game/race/C_GameFinishStarsNote.h"
#include "game/race/C_GameHowToPlay.h"
#include "game/race/C_GameHud.h"
#include "game/race/C_GamePanel.h"
#include "game/race/C_GamePanelRed.h"
#include "game/race/C_GamePause.h"
#include "game/race/C_GameStartHint.h"
#include "game/shell/C_StarsText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

namespace names = content::names;
using e2e::E2eGame;

// Looks an object up by its scene name. The name must be in the world and the object must carry a
// T, because the result is dereferenced and returned as a reference.
template <class T> T& componentOf(E2eGame& _game, std::string_view _name) {
    engine::GameObject* object = _game.world().find(_name);
    EXPECT_NE(object, nullptr) << _name;
    return *object->getComponent<T>();
}

// Adds up the colours by walking the enum's numbers from 0 to kCristalColorCount - 1, so a win can
// be compared as one total whatever colours it paid in.
int cristalsOwned() {
    int sum = 0;
    for (int k = 0; k < C_Enums::kCristalColorCount; ++k) {
        sum += C_db::f_GetCristalCount(static_cast<C_Enums::CristalColor>(k));
    }
    return sum;
}

bool levelWon() {
    return !C_GameHowToPlay::f_IsFirstRaces();
}

// The lowest point of what the hint shows: its pictures and the start hint's texts.
float hintBottom(E2eGame& _game) {
    const engine::GameObject& board =
        *componentOf<C_GameHowToPlay>(_game, names::kRaceHowToPlay).mh_objHint;
    std::vector<engine::SpriteRenderer*> pictures;
    board.getComponentsInChildren(pictures);
    EXPECT_FALSE(pictures.empty());
    // std::min can only lower this, so 1.0 is the highest result possible even when all parts of
    // the hint sit above it.
    float bottom = 1.0f;
    for (const engine::SpriteRenderer* picture : pictures) {
        // The position is taken as the picture's middle, so half the scaled height lies below it:
        // a picture at y 2 that is 3 high reaches down to 0.5.
        const float height = picture->sprite()->worldSize().y * picture->transform().lossyScale().y;
        bottom = std::min(bottom, picture->transform().position().y - height / 2);
    }
    const C_GameStartHint& start = componentOf<C_GameStartHint>(_game, names::kRaceStartHint);
    for (const engine::TextLabel* text : {start.mh_text, start.mh_level}) {
        // A text counts as one line centred on its position, with half the font size below it.
        bottom = std::min(bottom, text->transform().position().y - text->fontSize() / 2);
    }
    return bottom;
}

TEST(RaceExplained, HowToPlayShowsInTheFirstRaceAboveTheCarAndGoesWithTheFirstTouch) {
    E2eGame game(E2eGame::headlessOptions(E2eGame::freshDataDir()));
    game.waitSettled();
    game.tap(names::kButPlay);
    game.tap(names::levelTile(0));
    // Both references are taken once and read again after the pause, the resume and the touch, so
    // the checks follow the same two components throughout.
    const C_GameHowToPlay& howTo = componentOf<C_GameHowToPlay>(game, names::kRaceHowToPlay);
    const C_GameStartHint& start = componentOf<C_GameStartHint>(game, names::kRaceStartHint);
    EXPECT_TRUE(howTo.mh_objHint->activeInHierarchy());
    EXPECT_TRUE(start.mh_level->enabled());
    EXPECT_EQ(start.mh_level->text(), "LEVEL 1");
    const engine::Rect car = C_GameCar::mc_this->mh_trans->gameObject()
                                 .getComponentInChildren<engine::BoxCollider2D>()
                                 ->worldBounds();
    // The rect's y is its lower edge, so y plus height is the top of the car's collider, in the
    // same world units as hintBottom.
    EXPECT_GT(hintBottom(game), car.y + car.height) << "the hint stays above the car";

    // The pause hides it, continuing brings it back: only the race's first touch ends it.
    game.tap(names::kRaceButPause);
    EXPECT_FALSE(howTo.mh_objHint->activeInHierarchy());
    game.tap(names::kPauseButResume);
    EXPECT_TRUE(howTo.mh_objHint->activeInHierarchy());
    game.tap(names::kRaceTouch);
    EXPECT_EQ(C_Game::me_statusGame, C_Enums::StatusGame::pull);
    EXPECT_FALSE(howTo.mh_objHint->activeInHierarchy());
    EXPECT_FALSE(start.mh_level->enabled());
}

// An autopilot campaign: the last frame of every race's wait for its start, and every won
// race's finish screen once its buttons are up.
TEST(RaceExplained, FirstRacesOnlyShowHowToPlayAndTheCounterIsWhatAWinAdds) {
    app::Options options = E2eGame::headlessOptions(E2eGame::freshDataDir());
    options.autopilot = true;
    options.races = 4;
    E2eGame game(options);
    // One entry for each wait before a race: whether a level had been won when the wait began, and
    // whether the hint was up.
    struct Start {
        bool won;
        bool hint;
    };
    std::vector<Start> starts;
    int wins = 0;
    // The loop sees every frame, so two flags make it act once per race: waiting says the current
    // wait already has its entry, finished says the current finish screen is already checked.
    bool waiting = false;
    bool finished = false;
    int ownedAtStart = 0;
    while (game.session().frame()) {
        const bool inRace = C_Game::mc_this && C_Game::mc_this->gameObject().activeInHierarchy();
        // Leaving the race clears waiting, so the next race opens a new entry instead of writing
        // into the last one.
        if (!inRace) {
            waiting = false;
            continue;
        }
        const C_GameHowToPlay& howTo = componentOf<C_GameHowToPlay>(game, names::kRaceHowToPlay);
        if (C_Game::me_statusGame == C_Enums::StatusGame::wait) {
            if (!waiting) {
                starts.push_back({levelWon(), false});
            }
            waiting = true;
            // Overwritten on each waiting frame, so the entry ends up with the state of the last
            // frame before the start.
            starts.back().hint = howTo.mh_objHint->activeInHierarchy();
            // Retaken on each waiting frame too, which makes it the total just before the race:
            // with 5 owned then and 9 at the finish, the counter must read 4.
            ownedAtStart = cristalsOwned();
            finished = false;
            continue;
        }
        waiting = false;
        const bool buttonsUp =
            C_GameFinish::mc_this->mh_transButGoMenu->gameObject().activeInHierarchy();
        // The buttons stay up for many frames, and only the first of them is checked; the next
        // wait clears finished again.
        if (!buttonsUp || finished) {
            continue;
        }
        finished = true;
        EXPECT_FALSE(C_GamePause::mc_this->mc_butPause->gameObject().activeInHierarchy());
        // The pause button must be gone after a lost race as well, but the counter and the stars
        // note are checked for wins only.
        if (!C_GameFinish::m_isWin) {
            continue;
        }
        ++wins;
        const engine::TextLabel& counter =
            *componentOf<C_GameHud>(game, names::kRaceHud).mh_cristals;
        EXPECT_EQ(counter.text(), std::to_string(cristalsOwned() - ownedAtStart));
        // The counter is held against two sources: the growth of the player's crystals above and
        // the race's own count here.
        EXPECT_EQ(counter.text(), std::to_string(C_GameHud::f_CristalsTaken()));
        const C_GamePanel& panel = *C_GamePanel::mc_this;
        const engine::TextLabel& note =
            *componentOf<C_GameFinishStarsNote>(game, names::kFinishStarsNote).mh_text;
        // The expected note is built from the lives left and the lives at the start; the literal
        // text after it pins the wording, which a comparison with the shared helper alone would
        // not.
        EXPECT_EQ(note.text(), C_StarsText::f_FinishNote(panel.mc_progressRed->m_stepCur,
                                                         panel.f_GetLifeForStart()));
        EXPECT_EQ(note.text(), "1 life left: 1 star") << "the first car's one life";
    }
    // Without a win the checks inside the loop would be skipped silently.
    EXPECT_GE(wins, 1);
    bool before = false;
    bool after = false;
    for (const Start& start : starts) {
        EXPECT_EQ(start.hint, !start.won);
        // Notes whether each kind of start occurred. If all starts were of one kind, the
        // comparison above would prove only half of the rule, so both flags must end up true.
        before = before || !start.won;
        after = after || start.won;
    }
    EXPECT_TRUE(before && after) << "races both before and after the first win";
}

} // namespace
