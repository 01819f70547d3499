/*
 * Plays by reading the scene before a frame and setting the pointer for it. beforeFrame first
 * lifts a finished tap; otherwise act picks a handler by the active screen, and the handler works
 * through pressButton or drive, which both end in setPointer. m_down and m_holding carry the
 * pointer's state between frames: down without holding is a tap to be lifted on the next call.
 * trackRace and recordResult time and report a race, and the latter also decides whether the run
 * is done.
 */
#include "app/Autopilot.h"

#include "app/TouchPoint.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Pointer.h"
#include "engine/physics/BoxCollider.h"
#include "game/garage/C_Menu.h"
#include "game/garage/C_Menu_Button.h"
#include "game/levels/C_Level.h"
#include "game/levels/C_LevelBut.h"
#include "game/levels/C_LevelControler.h"
#include "game/levels/C_LevelItem.h"
#include "game/progress/C_db.h"
#include "game/race/C_Game.h"
#include "game/race/C_GameCar.h"
#include "game/race/C_GameFinish.h"
#include "game/race/C_GameFinishButton.h"
#include "game/shell/C_Core.h"
#include "game/shell/C_Fader.h"

#include <numeric>
#include <ostream>
#include <sstream>
#include <string>

namespace {

using ButtonMenu = C_Enums::ButtonMenu;

// The box collider of the first active object whose component T matches.
template <class T, class Match>
const engine::BoxCollider* findButton(const engine::World& world, Match match) {
    for (const auto& object : world.objects()) {
        const T* component = object->getComponent<T>();
        if (component && object->activeInHierarchy() && match(*component)) {
            if (const auto* collider = object->getComponent<engine::BoxCollider>()) {
                return collider;
            }
        }
    }
    return nullptr;
}

bool activeObject(const engine::Transform* transform) {
    return transform && transform->gameObject().activeInHierarchy();
}

// The next level to win: the first one that is open and not won yet; empty when every
// level is won.
std::optional<int> nextLevel() {
    // The level data holds one text per level, so the open mark is compared as text. The index
    // returned counts from 0, while race lines count from 1.
    const std::vector<std::string> levels = C_db::f_GetLevelData();
    for (size_t i = 0; i < levels.size(); ++i) {
        if (levels[i] == std::to_string(C_LevelItem::kOpen)) {
            return static_cast<int>(i);
        }
    }
    return std::nullopt;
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

} // namespace

Autopilot::Autopilot(engine::World& world, std::ostream& out, std::optional<int> races)
    : m_world(world), m_out(out), m_races(races) {}

std::string Autopilot::describe(const RaceResult& result) {
    std::ostringstream line;
    line << "race level=" << result.level << " result=" << (result.win ? "win" : "lose")
         << " stars=" << result.stars << " crystals=" << result.crystals
         << " frames=" << result.frames;
    return line.str();
}

void Autopilot::beforeFrame() {
    // Tested before m_done, so a tap made just before the end is still lifted if the caller goes
    // on. Nothing else is decided in this call, so a tap and its release take two.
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
    if (screen && screen == C_Menu::mc_this) {
        onMenu();
    } else if (screen && screen == C_Level::mc_this) {
        onLevels();
    } else if (screen && screen == C_Game::mc_this) {
        onRace();
    }
}

void Autopilot::onMenu() {
    pressButton(findButton<C_Menu_Button>(
        m_world, [](const C_Menu_Button& button) { return button.me_but == ButtonMenu::play; }));
}

void Autopilot::onLevels() {
    const std::optional<int> level = nextLevel();
    if (!level) {
        m_done = true;
        return;
    }
    // Integer division turns the level into its page: with 10 tiles a page, level index 12 would
    // be on page 1. One arrow press is made at a time, and the pages are compared again after it.
    const int page = *level / C_LevelControler::kTilesPerPage;
    if (page != C_LevelControler::m_pagePointActive) {
        const ButtonMenu arrow =
            page > C_LevelControler::m_pagePointActive ? ButtonMenu::rigth : ButtonMenu::left;
        pressButton(findButton<C_LevelBut>(
            m_world, [arrow](const C_LevelBut& button) { return button.me_batton == arrow; }));
        return;
    }
    pressButton(findButton<C_LevelItem>(
        m_world, [&](const C_LevelItem& tile) { return tile.m_levelIndex == *level; }));
}

void Autopilot::onRace() {
    // Comes first so that the frame of the finish is noted before onFinish records it, and the
    // driver is reset before drive asks it about a new race.
    trackRace();
    if (activeObject(C_GameFinish::mc_this->mh_transButGoMenu)) {
        onFinish();
    } else if (C_Game::me_statusGame == C_Enums::StatusGame::wait) {
        pressButton(C_Game::mc_this->mh_boxStart);
    } else if (C_Game::me_statusGame == C_Enums::StatusGame::pull) {
        drive();
    } else if (m_holding) {
        // The race left pull while braking. beforeFrame does not lift a held pointer, so without
        // this the touch would last on.
        m_holding = false;
        setPointer(false, m_point);
    }
}

void Autopilot::trackRace() {
    const auto status = C_Game::me_statusGame;
    if (status == C_Enums::StatusGame::pull && !m_racing) {
        m_racing = true;
        m_recorded = false;
        m_raceStart = m_world.frame();
        m_driver.reset();
    } else if (status == C_Enums::StatusGame::finish && m_racing && m_raceEnd < m_raceStart) {
        // m_raceEnd still holds the previous race's end, which lies before the new start, so it is
        // set once per race. If one race ends at frame 700 and the next starts at 900, 700 < 900
        // lets 1500 in; later frames find 1500 < 900 false and keep it.
        m_raceEnd = m_world.frame();
    }
}

void Autopilot::onFinish() {
    if (m_racing && !m_recorded) {
        recordResult();
    }
    if (m_done) {
        return;
    }
    const ButtonMenu wanted = C_GameFinish::m_isWin ? ButtonMenu::play : ButtonMenu::miss;
    pressButton(findButton<C_GameFinishButton>(
        m_world, [wanted](const C_GameFinishButton& button) { return button.me_but == wanted; }));
}

// The result shows once the buttons are up, when every won star is out.
void Autopilot::recordResult() {
    const bool win = C_GameFinish::m_isWin;
    const RaceResult result{C_LevelItem::m_levelSelected + 1, win, win ? starsShown() : 0,
                            raceCrystals(), m_raceEnd - m_raceStart};
    m_results.push_back(result);
    m_out << describe(result) << std::endl;
    m_recorded = true;
    m_racing = false;
    m_lastProgress = engine::Clock::timeExact();
    // The result is already in the list, so with three races asked for the third makes 3 >= 3 and
    // ends the run. A win that leaves no open level ends it too.
    const bool enoughRaces = m_races && static_cast<int>(m_results.size()) >= *m_races;
    m_done = enoughRaces || (win && !nextLevel());
}

void Autopilot::drive() {
    const auto* touch = C_Game::mc_this->mh_boxStart;
    const std::optional<engine::Vec2> point = touch ? TouchPoint::on(*touch) : std::nullopt;
    if (!point) {
        return;
    }
    switch (m_driver.decide()) {
    case RaceDriver::Action::ChangeLane:
        // The pointer can be down here only from braking, since beforeFrame returns after lifting
        // a tap. Clearing m_holding makes the next beforeFrame lift it, and the tap itself waits
        // for a later decision.
        m_holding = false;
        if (!m_down) {
            setPointer(true, *point);
        }
        break;
    case RaceDriver::Action::Brake:
        m_holding = true;
        setPointer(true, *point);
        break;
    case RaceDriver::Action::Accelerate:
        m_holding = false;
        if (m_down) {
            setPointer(false, *point);
        }
        break;
    }
}

void Autopilot::pressButton(const engine::BoxCollider* collider) {
    if (!collider || engine::Clock::timeExact() < m_nextPress) {
        return;
    }
    // The pause starts when a touch was made; a collider that gives no point is tried again on the
    // next call. A press at 10.0 s allows the next one at 10.4 s.
    if (const std::optional<engine::Vec2> point = TouchPoint::on(*collider)) {
        setPointer(true, *point);
        m_nextPress = engine::Clock::timeExact() + kPressPause;
    }
}

void Autopilot::setPointer(bool down, engine::Vec2 point) {
    m_down = down;
    m_point = point;
    m_world.pointer().setRaw(down, point);
}

void Autopilot::stopWhenStalled() {
    // m_lastProgress starts at 0, so the first race is measured from the start of game time.
    if (engine::Clock::timeExact() - m_lastProgress > kStallSeconds) {
        m_out << "autopilot: no race finished in " << static_cast<int>(kStallSeconds)
              << " s of game time, stopping" << std::endl;
        m_done = true;
    }
}
