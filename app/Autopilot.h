#pragma once
// Plays the game through the pointer alone, the way a player would: presses play in the
// garage, the next level to win on the level map, drives the race (RaceDriver), and on
// the finish screen goes on to the level map after a win or restarts after a loss. It
// reads the scene to decide where to press but never calls the game to act. One line per
// race: "race level=<1-based> result=win|lose stars=<n> crystals=<n> frames=<n>".
#include "app/RaceDriver.h"

#include "engine/core/Math.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class BoxCollider;
class World;
} // namespace engine

class Autopilot {
public:
    struct RaceResult {
        int level = 0; // 1-based
        bool win = false;
        int stars = 0;
        int crystals = 0;
        long frames = 0;
    };

    // Game time between two button presses, so that a press has shown its effect.
    static constexpr float kPressPause = 0.4f;
    // Game time without a finished race after which the autopilot gives up.
    static constexpr float kStallSeconds = 600.0f;

    // Drives `races` races, or until every level is won.
    Autopilot(engine::World& world, std::ostream& out, std::optional<int> races = {});

    // Reads the scene as the last frame left it and sets the pointer for the next one.
    void beforeFrame();
    bool done() const { return m_done; }
    const std::vector<RaceResult>& results() const { return m_results; }

    static std::string describe(const RaceResult& result);

private:
    void act();
    void onMenu();
    void onLevels();
    void onRace();
    void onFinish();
    void drive();
    void trackRace();
    void recordResult();
    void stopWhenStalled();

    // A tap on the collider if it can be touched and the last press has settled.
    void pressButton(const engine::BoxCollider* collider);
    void setPointer(bool down, engine::Vec2 point);

    engine::World& m_world;
    std::ostream& m_out;
    std::optional<int> m_races;
    RaceDriver m_driver;
    std::vector<RaceResult> m_results;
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
};
