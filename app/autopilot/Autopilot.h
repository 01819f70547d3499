#pragma once
// Plays the game through the pointer alone, the way a player would: in the garage it buys
// the next car and trains skills when its profile says so, then presses play; on the level
// map it picks the next level to win (or a won level to win with more stars); it drives
// the race (RaceDriver), and on the finish screen goes on after a win or restarts after a
// loss, until every level is won or the player gives up. It reads the scene and the saved
// progress to decide where to press but never calls the game to act. One line per race:
// "race level=<1-based> result=win|lose stars=<n> crystals=<n> frames=<n>", and one per
// car bought or skill trained.
#include "app/autopilot/AutopilotButtons.h"
#include "app/autopilot/AutopilotProfile.h"
#include "app/autopilot/AutopilotRandom.h"
#include "app/autopilot/CampaignRecord.h"
#include "app/autopilot/RaceDriver.h"

#include "engine/base/Math.h"

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace engine {
class BoxCollider;
class World;
} // namespace engine
class A_Scena;
class C_Menu_BaseFrame;

namespace app::autopilot {

class Autopilot {
public:
    // Game time between two button presses, so that a press has shown its effect.
    static constexpr float kPressPause = 0.4f;
    // Game time without a finished race after which the autopilot gives up.
    static constexpr float kStallSeconds = 600.0f;

    // Drives `races` races, or until every level is won (or the player gives up).
    Autopilot(engine::World& world, std::ostream& out, const AutopilotProfile& profile,
              uint64_t seed, std::optional<int> races = {});
    // The steady player, who never errs and never visits the garage.
    Autopilot(engine::World& world, std::ostream& out, std::optional<int> races = {})
        : Autopilot(world, out, AutopilotProfile{}, 0, races) {}

    // Reads the scene as the last frame left it and sets the pointer for the next one.
    void beforeFrame();
    bool done() const { return m_done; }
    const std::vector<RaceResult>& results() const { return m_record.races; }
    // Everything the run did, with the reason it stopped.
    const CampaignRecord& record() const { return m_record; }

private:
    void act();
    void onMenu();
    bool onFrame(const C_Menu_BaseFrame& frame);
    void goToCar(int car);
    void onLevels();
    void onRace();
    void onFinish();
    void drive();
    void trackRace();
    void recordResult();
    void noteGarage();
    void stop(Stop reason, int level);
    void stopWhenStalled();

    // The level to play next: a won level worth more stars, else the next one to win.
    std::optional<int> chooseLevel() const;
    std::optional<int> replayLevel() const;
    bool wantsGarage() const;
    bool wantsCar() const;
    // The active car's skill to train with crystals beyond the next car's price.
    std::optional<int> skillToTrain() const;

    // A tap on the collider if it can be touched and the last press has settled.
    void pressButton(const engine::BoxCollider* collider);
    void setPointer(bool down, engine::Vec2 point);

    engine::World& m_world;
    std::ostream& m_out;
    AutopilotProfile m_profile;
    std::optional<int> m_races;
    AutopilotRandom m_random;
    RaceDriver m_driver;
    AutopilotButtons m_buttons;
    const A_Scena* m_screen = nullptr; // the screen the buttons were found on
    CampaignRecord m_record;
    bool m_done = false;

    bool m_down = false;    // the pointer is down
    bool m_holding = false; // held on purpose (braking)
    engine::Vec2 m_point{};
    double m_nextPress = 0;    // game time of the next allowed button press
    double m_lastProgress = 0; // game time of the last finished race

    bool m_racing = false;   // between the start press and the result
    bool m_recorded = false; // the result of this race is out
    long m_raceStart = 0;
    long m_raceEnd = 0;
    int m_raceCar = 0;
    int m_raceLives = 0;
    bool m_raceReplay = false; // the race plays a level won before

    int m_lossStreak = 0;                    // lost races in a row on the level
    std::set<std::pair<int, int>> m_replays; // (level, car) played again for stars
    int m_trainingSkill = -1;                // the skill whose frame the autopilot opened
    int m_carsOwned = 0;                     // cars seen unlocked in the garage
    int m_stepsLeft = 0;                     // training steps seen left on the owned cars
};

} // namespace app::autopilot
