/*
 * Plays the game through its pointer: each frame looks at the active screen and the saved
 * progress, and presses or releases at most one point. In the garage it buys and trains, on the
 * level map it picks a level, in a race it turns the driver's decisions into taps and holds, and
 * at the finish it records the result and picks the next button. These steps share the pointer
 * state, the pause between button presses and the record of the run. Once a stop reason is set, no
 * new press is made.
 */
#include "app/autopilot/Autopilot.h"

#include "app/autopilot/SavedProgress.h"
#include "app/frontend/TouchPoint.h"
#include "engine/base/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Pointer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/world/World.h"
#include "game/garage/CE_TrainingPrice.h"
#include "game/garage/C_Menu.h"
#include "game/garage/C_Menu_BaseFrame.h"
#include "game/garage/C_Menu_Button.h"
#include "game/garage/C_Menu_Cars.h"
#include "game/garage/C_Menu_Frames.h"
#include "game/levels/C_Level.h"
#include "game/levels/C_LevelControler.h"
#include "game/levels/C_LevelItem.h"
#include "game/race/C_Game.h"
#include "game/race/C_GameCar.h"
#include "game/race/C_GameFinish.h"
#include "game/race/C_GamePanel.h"
#include "game/race/C_GamePanelRed.h"
#include "game/shell/C_Core.h"
#include "game/shell/C_Fader.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <ostream>

namespace app::autopilot {

namespace {

using ButtonMenu = C_Enums::ButtonMenu;
using CarSkill = C_Enums::CarSkill;

// The order in which a player trains skills: side change and braking help to dodge.
constexpr std::array<CarSkill, 4> kTrainingOrder{CarSkill::rot, CarSkill::down, CarSkill::up,
                                                 CarSkill::normal};

// A null transform counts as inactive.
bool activeObject(const engine::Transform* transform) {
    return transform && transform->gameObject().activeInHierarchy();
}

// Stars a win brings with that many lives left.
int starsFor(int lives) {
    // No lives left still counts as one star, and lives beyond kStarCount add nothing.
    return std::clamp(lives, 1, C_LevelItem::kStarCount);
}

int starsShown() {
    int stars = 0;
    for (const engine::Transform* star : C_GameFinish::mc_this->mmh_starWin) {
        stars += activeObject(star) ? 1 : 0;
    }
    return stars;
}

int raceCrystals() {
    const auto& taken = C_GameCar::mc_this->mm_takeCristal;
    return std::accumulate(taken.begin(), taken.end(), 0);
}

// Gives 0 when the panel or its bar is missing, so callers need no check of their own.
int livesLeft() {
    const C_GamePanel* panel = C_GamePanel::mc_this;
    return panel && panel->mc_progressRed ? panel->mc_progressRed->m_stepCur : 0;
}

} // namespace

Autopilot::Autopilot(engine::World& world, std::ostream& out, const AutopilotProfile& profile,
                     uint64_t seed, std::optional<int> races)
    : m_world(world), m_out(out), m_profile(profile), m_races(races), m_random(seed),
      m_driver(profile.reactionFrames, profile.errorRate, m_random) {
    m_record.seed = seed;
}

void Autopilot::beforeFrame() {
    // Comes before the m_done check, so that a tap made just before the run stopped is still
    // released. A held brake passes by here and is lifted by drive() or onRace().
    if (m_down && !m_holding) {
        setPointer(false, m_point); // a tap lasts one frame
        return;
    }
    if (m_done) {
        return;
    }
    act();
    stopWhenStalled();
}

void Autopilot::act() {
    const C_Core* core = C_Core::mc_this;
    if (!core || !core->mc_fader || core->mc_fader->gameObject().activeInHierarchy()) {
        return; // not started yet, or a screen switch is under way
    }
    const A_Scena* screen = C_Core::mc_scenaActive;
    // The buttons are looked up again only when the active screen changes, and before that
    // screen's handler asks for them.
    if (screen != m_screen) {
        m_buttons.refresh(m_world);
        m_screen = screen;
    }
    // Without the test for null, an absent screen would match a menu that is null as well.
    if (screen && screen == C_Menu::mc_this) {
        onMenu();
    } else if (screen && screen == C_Level::mc_this) {
        onLevels();
    } else if (screen && screen == C_Game::mc_this) {
        onRace();
    }
}

// One step of the garage at a time: finish with an open frame, buy the next car, train
// the active car, and press play when nothing is left to do.
void Autopilot::onMenu() {
    // Runs on each menu frame before anything else, so the effect of an earlier press is written
    // down even while a frame is still open.
    noteGarage();
    if (C_Menu_Cars::m_isCarShow) {
        return;
    }
    const C_Menu_BaseFrame* frame = C_Menu_Frames::f_GetFrameActive();
    if (frame && frame->gameObject().activeInHierarchy()) {
        if (onFrame(*frame)) {
            pressButton(m_buttons.framesBackground());
        }
        return;
    }
    if (wantsCar()) {
        // wantsCar() is true only when there is a locked car, so the optional holds a value here.
        const int car = *SavedProgress::firstLockedCar();
        if (C_Menu_Cars::m_carPrevire == car) {
            pressButton(m_buttons.menu(ButtonMenu::buyCar));
        } else {
            goToCar(car);
        }
        return;
    }
    // skillToTrain() judges the active car, so that car has to be on show again before a skill
    // button is pressed.
    if (C_Menu_Cars::m_carPrevire != C_Menu_Cars::m_carActive) {
        goToCar(C_Menu_Cars::m_carActive);
        return;
    }
    if (const std::optional<int> skill = skillToTrain()) {
        // Kept for two later steps: onFrame() confirms the training only while this is still the
        // skill to train, and noteGarage() files the trained step under it.
        m_trainingSkill = *skill;
        pressButton(m_buttons.skillAdd(static_cast<CarSkill>(*skill)));
        return;
    }
    pressButton(m_buttons.menu(ButtonMenu::play));
}

// Presses the frame's action while it still applies; true when the frame is to be closed.
bool Autopilot::onFrame(const C_Menu_BaseFrame& frame) {
    if (frame.m_status != C_Enums::FrameStatus::open) {
        return false; // still moving
    }
    const C_Menu_Button* action = frame.mc_butBuyCristalORTraing;
    const bool buying = frame.me_frameType == C_Enums::FrameType::buyCar;
    // An empty skillToTrain() equals no number, so a training frame is closed once the crystals no
    // longer suffice. The button must also carry the expected action, or the frame is closed
    // instead of pressed.
    const bool wanted = buying ? wantsCar() : skillToTrain() == m_trainingSkill;
    const ButtonMenu value = buying ? ButtonMenu::butBuyCarCristal : ButtonMenu::training;
    if (!wanted || !action || action->me_but != value) {
        return true;
    }
    pressButton(action->gameObject().getComponent<engine::BoxCollider>());
    return false;
}

void Autopilot::goToCar(int car) {
    // One arrow press per call; a later frame compares again. A car equal to the one on show would
    // count as left, so callers check for a difference first.
    pressButton(
        m_buttons.menu(C_Menu_Cars::m_carPrevire < car ? ButtonMenu::rigth : ButtonMenu::left));
}

// Writes down the cars bought and the skills trained since the last look.
void Autopilot::noteGarage() {
    const int cars = SavedProgress::carsOwned();
    const int steps = SavedProgress::stepsLeftOnOwnedCars();
    const int racesBefore = static_cast<int>(m_record.races.size());
    // Cars already owned at the first look become the starting count and are not recorded as
    // purchases.
    if (m_carsOwned == 0) {
        m_carsOwned = cars; // the first look
    }
    // The count before the step is the index of the new car: going from 1 owned car to 2 records
    // car 1.
    for (; m_carsOwned < cars; ++m_carsOwned) {
        m_record.purchases.push_back({m_carsOwned, racesBefore, SavedProgress::levelsWon()});
        m_out << "garage bought car=" << m_carsOwned << std::endl;
    }
    // The drop in steps left is the number of trainings: from 12 to 11 records one. A total that
    // stays or rises records none, and neither does a drop before any skill was chosen.
    if (steps < m_stepsLeft && m_trainingSkill >= 0) {
        for (int step = steps; step < m_stepsLeft; ++step) {
            m_record.trainings.push_back({C_Menu_Cars::m_carActive, m_trainingSkill, racesBefore});
            m_out << "garage trained car=" << C_Menu_Cars::m_carActive
                  << " skill=" << m_trainingSkill << std::endl;
        }
    }
    m_stepsLeft = steps;
}

void Autopilot::onLevels() {
    const std::optional<int> level = chooseLevel();
    if (!level) {
        stop(Stop::Done, static_cast<int>(SavedProgress::levels().size()));
        return;
    }
    // Whole division gives the page: with 10 tiles to a page, level index 23 would be on page 2.
    // Each call presses one arrow at most, and the tile only once its page is showing.
    const int page = *level / C_LevelControler::kTilesPerPage;
    if (page != C_LevelControler::m_pagePointActive) {
        const ButtonMenu arrow =
            page > C_LevelControler::m_pagePointActive ? ButtonMenu::rigth : ButtonMenu::left;
        pressButton(m_buttons.levelArrow(arrow));
        return;
    }
    pressButton(m_buttons.levelTile(*level));
}

std::optional<int> Autopilot::chooseLevel() const {
    // Replays for stars go before the next level.
    if (const std::optional<int> replay = replayLevel()) {
        return replay;
    }
    return SavedProgress::nextLevel();
}

std::optional<int> Autopilot::replayLevel() const {
    if (!m_profile.replaysForStars) {
        return std::nullopt;
    }
    const int car = C_Menu_Cars::m_carActive;
    const int reachable = starsFor(SavedProgress::lives(car));
    const std::vector<int>& levels = SavedProgress::levels();
    for (size_t i = 0; i < levels.size(); ++i) {
        const int level = static_cast<int>(i);
        // A level qualifies when it is won, holds fewer stars than the active car's lives can
        // bring, and has not been replayed with this car. If 3 stars are reachable, a level with 2
        // qualifies and one with 3 does not. Another car has its own entries, so it may replay the
        // same level.
        if (SavedProgress::won(levels[i]) && levels[i] < reachable &&
            !m_replays.count({level, car})) {
            return level;
        }
    }
    return std::nullopt;
}

bool Autopilot::wantsCar() const {
    const std::optional<int> car = SavedProgress::firstLockedCar();
    return m_profile.buysCars && car && SavedProgress::affords(SavedProgress::priceOf(car));
}

std::optional<int> Autopilot::skillToTrain() const {
    const int car = C_Menu_Cars::m_carActive;
    if (!m_profile.trainsSkills || SavedProgress::locked(car)) {
        return std::nullopt;
    }
    const SavedProgress::Crystals have = SavedProgress::owned();
    // A player who buys cars holds back the price of the next locked one, color by color. With 50
    // crystals of a color and 40 held back, a step for 10 is bought and one for 11 is not.
    const SavedProgress::Crystals reserve =
        m_profile.buysCars ? SavedProgress::priceOf(SavedProgress::firstLockedCar())
                           : SavedProgress::Crystals{};
    // The first skill in training order that has steps left and is affordable wins; a later one
    // gets its turn when those before it are full or too dear.
    for (const CarSkill skill : kTrainingOrder) {
        const CE_TrainingPrice price = CE_TrainingPrice::f_Get(car, skill);
        const auto color = static_cast<size_t>(price.me_cristalColor);
        if (SavedProgress::stepsLeft(skill, car) > 0 &&
            have[color] - reserve[color] >= price.m_needCountCristal) {
            return static_cast<int>(skill);
        }
    }
    return std::nullopt;
}

bool Autopilot::wantsGarage() const {
    return wantsCar() || skillToTrain().has_value();
}

void Autopilot::onRace() {
    // Goes first because it resets the driver at the start of a race, before drive() asks for a
    // decision in the same frame.
    trackRace();
    if (activeObject(C_GameFinish::mc_this->mh_transButGoMenu)) {
        onFinish();
    } else if (C_Game::me_statusGame == C_Enums::StatusGame::wait) {
        pressButton(C_Game::mc_this->mh_boxStart);
    } else if (C_Game::me_statusGame == C_Enums::StatusGame::pull) {
        drive();
    } else if (m_holding) {
        // The race has left the pull state with the brake held. The finger is lifted here, since
        // beforeFrame() releases taps only.
        m_holding = false;
        setPointer(false, m_point);
    }
}

void Autopilot::trackRace() {
    const C_Enums::StatusGame status = C_Game::me_statusGame;
    // m_racing stays set until the result is recorded, so the start values are taken once per
    // race.
    if (status == C_Enums::StatusGame::pull && !m_racing) {
        m_racing = true;
        m_recorded = false;
        m_raceStart = m_world.frame();
        m_raceCar = C_Menu_Cars::m_carActive;
        m_raceLives = livesLeft();
        const std::vector<int>& levels = SavedProgress::levels();
        const auto level = static_cast<size_t>(C_LevelItem::m_levelSelected);
        // Decided at the start, before this race can turn an unwon level into a won one. A
        // selected level outside the list counts as no replay.
        m_raceReplay = level < levels.size() && SavedProgress::won(levels[level]);
        m_driver.reset();
    } else if (status == C_Enums::StatusGame::finish && m_racing && m_raceEnd < m_raceStart) {
        // Only the first finish frame is kept: with a start at 900 and an earlier end at 700,
        // frame 1500 is stored, and from then on the end is no longer before the start.
        m_raceEnd = m_world.frame();
    }
}

// After a win: on to the garage when there is something to do there, else to the level
// map. After a loss: the same level again, unless it was a replay for stars or the
// player has lost there too often.
void Autopilot::onFinish() {
    // The finish screen lasts several frames, but a race is recorded once.
    if (m_racing && !m_recorded) {
        recordResult();
    }
    // Recording may have ended the run, and then no button is pressed.
    if (m_done) {
        return;
    }
    ButtonMenu wanted = ButtonMenu::miss;
    if (C_GameFinish::m_isWin) {
        wanted = wantsGarage() ? ButtonMenu::quit : ButtonMenu::play;
    } else if (m_raceReplay) {
        wanted = ButtonMenu::quit;
    }
    pressButton(m_buttons.finish(wanted));
}

// The result shows once the buttons are up, when every won star is out.
void Autopilot::recordResult() {
    const bool win = C_GameFinish::m_isWin;
    // The selected level counts from 0, the record and the messages from 1: index 4 is written as
    // level 5. The replay entry below goes back to the index.
    const int level = C_LevelItem::m_levelSelected + 1;
    RaceResult result;
    result.level = level;
    result.win = win;
    result.stars = win ? starsShown() : 0;
    result.crystals = raceCrystals();
    result.frames = m_raceEnd - m_raceStart;
    result.car = m_raceCar;
    result.lives = m_raceLives;
    // Lives at the start less lives now: 3 at the start and 1 left make 2 crashes.
    result.crashes = m_raceLives - livesLeft();
    result.owned = SavedProgress::owned();
    result.nextCarPrice = SavedProgress::priceOf(SavedProgress::firstLockedCar())[0];
    m_record.races.push_back(result);
    result.writeSummary(m_out);
    m_out << std::endl;
    m_recorded = true;
    m_racing = false;
    // Any recorded race, won or lost, restarts the stall time.
    m_lastProgress = engine::Clock::timeExact();
    // The replay is used up whether won or lost. It must be noted before chooseLevel() is asked
    // below, or the same level would be offered again.
    if (m_raceReplay) {
        m_replays.insert({level - 1, m_raceCar});
    }
    // Only losses in a row outside replays count. With a patience of 3 the third one ends the run;
    // a patience of 0 never does.
    m_lossStreak = win || m_raceReplay ? 0 : m_lossStreak + 1;
    // The race limit is tested first, so it is the reason given even when the last race also won
    // everything.
    if (m_races && static_cast<int>(m_record.races.size()) >= *m_races) {
        stop(Stop::RaceLimit, level);
    } else if (win && !chooseLevel() && !wantsGarage()) {
        stop(Stop::Done, level);
    } else if (m_profile.patience > 0 && m_lossStreak >= m_profile.patience) {
        m_out << "autopilot: gave up on level " << level << " after " << m_lossStreak
              << " lost races" << std::endl;
        stop(Stop::GaveUp, level);
    }
}

void Autopilot::stop(Stop reason, int level) {
    m_record.stop = reason;
    m_record.stopLevel = level;
    m_done = true;
}

void Autopilot::drive() {
    const RaceDriver::Action action = m_driver.decide();
    // A lane change needs a fresh tap. If one is asked for while the brake is held, this frame
    // only lifts the finger, and a later decision can make the tap.
    const bool press = action == RaceDriver::Action::Brake ||
                       (action == RaceDriver::Action::ChangeLane && !m_down);
    if (!press) {
        m_holding = false;
        if (m_down) {
            setPointer(false, m_point);
        }
        return;
    }
    // Decides who ends the press: when false, beforeFrame() releases it on the next frame as a
    // tap; when true, it lasts until the driver stops braking or the race leaves the pull state.
    m_holding = action == RaceDriver::Action::Brake;
    if (m_down) {
        return; // already braking
    }
    // Where the touch area is shown is looked up only when the finger goes down.
    const auto* touch = C_Game::mc_this->mh_boxStart;
    const std::optional<engine::Vec2> point =
        touch ? app::frontend::TouchPoint::on(*touch) : std::nullopt;
    // With no point to touch the finger stays up, and the next decision to press looks again.
    if (point) {
        setPointer(true, *point);
    }
}

void Autopilot::pressButton(const engine::BoxCollider* collider) {
    // A missing collider or a running pause makes this do nothing; callers simply try again on a
    // later frame. The pause starts only with a press that was really made.
    if (!collider || engine::Clock::timeExact() < m_nextPress) {
        return;
    }
    if (const std::optional<engine::Vec2> point = app::frontend::TouchPoint::on(*collider)) {
        setPointer(true, *point);
        m_nextPress = engine::Clock::timeExact() + kPressPause;
    }
}

void Autopilot::setPointer(bool down, engine::Vec2 point) {
    // Keeps the finger's state in step with the world's pointer. Callers release at m_point, the
    // place of the last press.
    m_down = down;
    m_point = point;
    if (down) {
        m_world.pointer().press(point);
    } else {
        m_world.pointer().release(point);
    }
}

void Autopilot::stopWhenStalled() {
    // Counts game time since the last recorded race, so time spent in the garage and on the level
    // map uses up the limit too.
    if (engine::Clock::timeExact() - m_lastProgress > kStallSeconds) {
        m_out << "autopilot: no race finished in " << static_cast<int>(kStallSeconds)
              << " s of game time, stopping" << std::endl;
        stop(Stop::Stalled, C_LevelItem::m_levelSelected + 1);
    }
}

} // namespace app::autopilot
